/*
 * Runs a meter through a chain of tweens, each completion starting the next step: pop in, drain,
 * shrink away. Eating ends the drain early and refills the image, then joins the same shrink. The
 * tween callbacks capture this record and look their objects up again through the refs.
 */
#include "game/framework/UrgencyUI.h"

#include "engine/core/Reflection.h"
#include "engine/time/tween/TransformTweens.h"
#include "engine/time/tween/Tween.h"
#include "engine/ui/UiTweens.h"

namespace game {

namespace {
constexpr float kPopSeconds = 0.5f;
constexpr float kShakeScale = 1.2f;
constexpr float kShakeHalfSeconds = 0.5f;
constexpr float kShakeBelow = 0.5f;
}  // namespace

void UrgencyUI::ShowUrgency() {
    eng::SceneObject* obj = parentObj.Get();
    if (!obj) return;
    obj->SetActive(true);
    eng::Transform& t = obj->transform();
    // A hidden meter sits at scale 0; grow back to the authored scale, not to that.
    if (!_ownScaleKnown && t.localScale() != eng::Vector3{0.f}) {
        _ownScale = t.localScale();
        _ownScaleKnown = true;
    }
    t.SetLocalScale(eng::Vector3{0.f});
    eng::DOScale(t, _ownScale, kPopSeconds).OnComplete([this] { StartFillTimer(); });
}

void UrgencyUI::StartFillTimer() {
    // A drain left from an earlier showing would write the same fill amount, so it goes first.
    _drain.Kill();
    eng::Image* fill = fillImg.Get();
    if (!fill) return;
    _shakeStarted = false;
    // With the default 10 seconds, a full image reaches one half after 5 seconds, because linear
    // easing drains evenly.
    _drain = eng::DOFillAmount(*fill, 0.f, depletionDuration)
                 .SetEase(eng::Ease::Linear)
                 .OnUpdate([this] {
                     eng::Image* f = fillImg.Get();
                     // The flag lets one drain start the shake once, although this runs on every
                     // update. A fill of exactly 0.5 does not start it yet.
                     if (_shakeStarted || !f || f->fillAmount() >= kShakeBelow) return;
                     _shakeStarted = true;
                     ShakeSequence();
                 })
                 .OnComplete([this] { HideUrgency(); });
}

void UrgencyUI::ShakeSequence() {
    eng::SceneObject* obj = parentObj.Get();
    if (!obj) return;
    eng::Transform& t = obj->transform();
    t.SetLocalScale(eng::Vector3{1.f});
    _shake.Kill();
    _shake = eng::Tween::Sequence();
    // One cycle lasts a second: half a second up to 1.2, half a second back to 1.
    _shake.Append(eng::DOScale(t, kShakeScale, kShakeHalfSeconds).SetEase(eng::Ease::OutQuad))
        .Append(eng::DOScale(t, 1.f, kShakeHalfSeconds).SetEase(eng::Ease::OutQuad))
        .SetLoops(-1)
        .SetTarget(t);
}

void UrgencyUI::OnFoodEaten() {
    _drain.Kill();
    eng::Image* fill = fillImg.Get();
    if (!fill) return;
    _drain = eng::DOFillAmount(*fill, 1.f, kPopSeconds).OnComplete([this] { HideUrgency(); });
}

void UrgencyUI::HideUrgency() {
    eng::SceneObject* obj = parentObj.Get();
    if (!obj) return;
    eng::DOScale(obj->transform(), 0.f, kPopSeconds).SetEase(eng::Ease::OutBounce).OnComplete([this] {
        // Cleanup waits for the shrink to finish, since deactivating the object earlier would cut
        // the animation off. The fill returns to 1 so that the next drain starts full.
        _drain.Kill();
        _shake.Rewind();
        if (eng::Image* fill = fillImg.Get()) fill->SetFillAmount(1.f);
        if (eng::SceneObject* o = parentObj.Get()) o->SetActive(false);
    });
}

void UrgencyUI::Reflect(eng::FieldTable<UrgencyUI>& f) {
    f.Add("parentObj", &UrgencyUI::parentObj)
        .Add("fillImg", &UrgencyUI::fillImg)
        .Add("depletionDuration", &UrgencyUI::depletionDuration, 10.f);
}

}  // namespace game
