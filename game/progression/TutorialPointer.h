#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace eng {
class Image;
class Transform;
template <class C>
class FieldTable;
}  // namespace eng

namespace game {

/// The pointing hand any feature shows through the hub: pulsing on a button or a viewport point, or
/// swiping between two points. It animates in real time, so it keeps moving behind a paused game.
class TutorialPointer : public eng::Behaviour {
public:
    static constexpr float kPulseMinScale = 0.7f;
    static constexpr float kPulseSeconds = 0.5f;

    void SetPointer(eng::Transform* target);
    /// `point` in viewport fractions, origin bottom-left.
    void SetPointer3D(eng::Vector2 point);
    void SetPointerSwipe3D(eng::Vector2 start, eng::Vector2 end, float duration);
    void HidePointer();

    /// Anchored position from the top-left corner of a canvas of effective size `canvas`.
    static eng::Vector2 AnchoredFromViewport(eng::Vector2 point, eng::Vector2 canvas);

    static void Reflect(eng::FieldTable<TutorialPointer>& f);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void HookHub(bool attach);
    /// On top of its siblings, shown, with every running animation stopped.
    void BeginShow();
    void StartPulse();
    eng::Ref<eng::Image> _render;
};

}  // namespace game
