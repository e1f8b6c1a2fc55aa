#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

namespace game {

/// Fits its rect transform to the screen's safe area, so panels under it stay clear of notches and
/// rounded corners. Sits directly under a screen-space canvas.
class SafeAreaFitter : public eng::Behaviour {
public:
    /// Anchors the rect to the current safe area with no offsets.
    void Apply();

protected:
    void OnEnable() override { Apply(); }
    // The safe area moves when the screen rotates or the window resizes.
    void LateUpdate() override;

private:
    eng::Rect _appliedArea{};
    eng::Vector2 _appliedScreen{0.f};
};

}  // namespace game
