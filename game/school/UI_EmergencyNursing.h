#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/time/tween/TweenHandle.h"

namespace eng {
class Camera;
class Image;
class ParticleSystem;
template <class C>
class FieldTable;
}  // namespace eng

namespace game {

class IInjury;

/// The nursing panel: a bar that the treatment fills, and a star that comes up when it is done.
class UI_EmergencyNursing : public eng::Behaviour {
public:
    static constexpr float kFillSeconds = 0.25f;
    static constexpr float kStarSeconds = 0.25f;

    eng::Ref<eng::Image> fillbar;
    eng::Ref<eng::Transform> star;
    eng::Ref<eng::ParticleSystem> stars;

    /// The bar to `value`; exactly 1 also brings up the star and its sparkle.
    void UpdateProgress(float value);
    /// Removes the panel, which reports its close.
    void ClosePanel();
    void SetInjury(eng::Camera*, IInjury*) {}

    static void Reflect(eng::FieldTable<UI_EmergencyNursing>& f);

private:
    eng::TweenHandle _fill;
};

}  // namespace game
