/*
 * Drives the tutorial hand from four hub events: show on a transform, show at a viewport point,
 * swipe between two points, and hide. Each show handler goes through BeginShow, which clears the
 * previous animation, and then places the hand and starts a looping tween. Those tweens carry the
 * component as their target, so a later show or hide can stop them without keeping a handle. The
 * hub connections last as long as the component is enabled.
 */
#include "game/progression/TutorialPointer.h"

#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "engine/time/tween/TransformTweens.h"
#include "engine/time/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTweens.h"
#include "game/framework/EventManager.h"
#include "game/framework/UtilityClass.h"

namespace game {

void TutorialPointer::OnEnable() {
    // Resolved before hooking, because the handlers reach the image through this reference.
    _render = gameObject().GetComponent<eng::Image>();
    HookHub(true);
}

void TutorialPointer::OnDisable() {
    _render = gameObject().GetComponent<eng::Image>();
    HookHub(false);
}

void TutorialPointer::HookHub(bool attach) {
    using T = EventManager::TutorialOnboarding;
    eng::Hook(attach, T::ShowPointer, this, &TutorialPointer::SetPointer);
    eng::Hook(attach, T::ShowPointer3D, this, &TutorialPointer::SetPointer3D);
    eng::Hook(attach, T::ShowPointerSwipe3D, this, &TutorialPointer::SetPointerSwipe3D);
    eng::Hook(attach, T::HidePointer, this, &TutorialPointer::HidePointer);
}

eng::Vector2 TutorialPointer::AnchoredFromViewport(eng::Vector2 point, eng::Vector2 canvas) {
    // Only y is shifted, as the canvas top is y = 0 and positions below it are negative: {0.5,
    // 0.25} on a 1000 x 800 canvas gives {500, -600}.
    return {point.x * canvas.x, point.y * canvas.y - canvas.y};
}

void TutorialPointer::BeginShow() {
    transform().SetAsLastSibling();
    if (eng::Image* image = _render.Get()) image->SetEnabled(true);
    eng::Tween::Kill(transform());
    // Finds the looping tweens through SetTarget(*this); one left alive would fight the new pose.
    eng::Tween::Kill(*this);
}

void TutorialPointer::StartPulse() {
    transform().SetLocalScale({kPulseMinScale, kPulseMinScale, kPulseMinScale});
    // Yoyo runs 0.7 to 1 and back, so one full beat takes a second.
    eng::DOScale(transform(), 1.f, kPulseSeconds)
        .SetLoops(-1, eng::LoopType::Yoyo)
        .SetUpdate(true)
        .SetTarget(*this);
}

void TutorialPointer::SetPointer(eng::Transform* target) {
    BeginShow();
    StartPulse();
    // Without a target the hand still pulses, at its last position.
    if (target) transform().SetPosition(target->position());
}

void TutorialPointer::SetPointer3D(eng::Vector2 point) {
    BeginShow();
    if (auto* rt = dynamic_cast<eng::RectTransform*>(&transform()))
        rt->SetAnchoredPosition(AnchoredFromViewport(point, UtilityClass::GetEffectiveCanvasResolution()));
    StartPulse();
}

void TutorialPointer::SetPointerSwipe3D(eng::Vector2 start, eng::Vector2 end, float duration) {
    BeginShow();
    auto* rt = dynamic_cast<eng::RectTransform*>(&transform());
    if (!rt) return;
    const eng::Vector2 canvas = UtilityClass::GetEffectiveCanvasResolution();
    rt->SetAnchoredPosition(AnchoredFromViewport(start, canvas));
    // Restart jumps back to the start point after each pass, so the hand swipes one way only.
    eng::DOAnchorPos(*rt, AnchoredFromViewport(end, canvas), duration)
        .SetLoops(-1, eng::LoopType::Restart)
        .SetUpdate(true)
        .SetTarget(*this);
}

void TutorialPointer::HidePointer() {
    if (eng::Image* image = _render.Get()) image->SetEnabled(false);
    eng::Tween::Kill(transform());
    eng::Tween::Kill(*this);
}

void TutorialPointer::Reflect(eng::FieldTable<TutorialPointer>&) {}

}  // namespace game
