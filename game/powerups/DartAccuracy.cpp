/*
 * Sweeps the fill and the pin with one looping sequence held in _pinAnimation. StartAnimation
 * stops the old sequence first, so a restart does not leave two sweeps on the same objects.
 */
#include "game/powerups/DartAccuracy.h"

#include "engine/core/Reflection.h"
#include "engine/time/tween/Ease.h"
#include "engine/time/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTweens.h"

namespace game {

void DartAccuracy::StartAnimation() {
    StopAnimation();
    eng::Image* fill = _fillImage.Get();
    eng::RectTransform* pin = _pin.Get();
    // Fill and pin both go back to the low end, so they start in step.
    if (fill) fill->SetFillAmount(0.f);
    if (pin) pin->SetAnchoredPosition({0.f, 5.f});
    _pinAnimation = eng::Tween::Sequence();
    if (fill) _pinAnimation.Join(eng::DOFillAmount(*fill, 1.f, kSweepSeconds).SetEase(eng::Ease::Linear));
    if (pin)
        _pinAnimation.Join(eng::DOAnchorPosX(*pin, kPinTravel, kSweepSeconds).SetEase(eng::Ease::Linear));
    // Each loop runs back the other way: 1.5 + 1.5 = 3 seconds for a full swing.
    _pinAnimation.SetLoops(-1, eng::LoopType::Yoyo).SetTarget(*this);
}

void DartAccuracy::StopAnimation() {
    _pinAnimation.Kill();
    _pinAnimation = {};
}

void DartAccuracy::Reflect(eng::FieldTable<DartAccuracy>& f) {
    f.Add("_pin", &DartAccuracy::_pin).Add("_fillImage", &DartAccuracy::_fillImage);
}

}  // namespace game
