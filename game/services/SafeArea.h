#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Reflection.h"
#include "engine/render/Screen.h"

namespace eng {
class RectTransform;
}

namespace game {

/// Fits a screen panel's anchors to the device's safe area, optionally only on one axis, and
/// optionally measuring the lower edge against the reference height plus `size` pixels.
class SafeArea : public eng::Behaviour {
public:
    /// When above 0, the lower anchor is computed against the reference height plus this many pixels.
    float size = 0.f;
    bool ConformX = true;
    bool ConformY = true;
    bool Logging = false;
    bool isBannerChangeApplied = false;

    /// Applies the safe area when it, the screen size or the orientation changed since the last time.
    void Refresh();
    void ApplySafeArea(eng::Rect area);
    eng::Rect LastSafeArea{};

    static void Reflect(eng::FieldTable<SafeArea>& f);

protected:
    void Awake() override;
    void OnEnable() override;

private:
    eng::Vector2 _screenData{0.f};
    eng::Ref<eng::RectTransform> Panel;
    eng::Vector2 LastScreenSize{0.f};
    eng::ScreenOrientation LastOrientation = eng::ScreenOrientation::AutoRotation;
    bool _awake = false;
};

}  // namespace game
