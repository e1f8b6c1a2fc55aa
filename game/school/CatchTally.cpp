/*
 * Animates one catch in two independent strands: the bar's fill, whose completion may ring the
 * bell, and the tag, which slides and scales on its own. Each call to Show kills the tweens of the
 * previous one on the bar and the tag before starting again. Every widget is optional; without a
 * bar the bell step runs at once.
 */
#include "game/school/CatchTally.h"

#include "engine/core/Random.h"
#include "engine/time/tween/Ease.h"
#include "engine/time/tween/TransformTweens.h"
#include "engine/time/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"
#include "game/framework/EventManager.h"

namespace game {

namespace {
constexpr float kBarSeconds = 0.25f;
constexpr float kTagX = 450.f;
constexpr float kTagFromY = -300.f;
constexpr float kTagToY = 200.f;
constexpr float kTagSlideSeconds = 0.5f;
constexpr float kTagGrowSeconds = 0.25f;
constexpr float kTagHoldSeconds = 1.5f;
constexpr float kBellAngle = 35.f;
constexpr int kBellStrokes = 12;
constexpr float kBellStrokeSeconds = 0.1f;
}  // namespace

void CatchTally::Show(float caught, float target, std::function<void()> bellRang) {
    const bool last = caught == target;
    // Captures copies of the bell reference and the callback instead of `this`, so the completion
    // does not depend on this tally still existing. RingBell needs only the bell, which the
    // temporary carries.
    auto ring = [bellRef = bell, bellRang, last] {
        if (!last) return;
        CatchTally t;
        t.bell = bellRef;
        t.RingBell();
        if (bellRang) bellRang();
    };
    if (eng::Image* bar = fillBar.Get()) {
        eng::Tween::Kill(*bar);
        // A target of zero or less fills the bar instead of dividing by it; 3 of 4 gives 0.75.
        eng::DOFillAmount(*bar, target > 0.f ? caught / target : 1.f, kBarSeconds)
            .SetTarget(*bar)
            .OnComplete(ring);
    } else {
        ring();
    }
    EventManager::Sounds::PlaySoundOneShotEnum.Raise(SoundEffect::Perfect, 1.f);
    // One draw picks both side and wording, so "Gotcha!" goes with x = 450 and "Get Out!" with x =
    // -450.
    const bool gotcha = eng::Random::Range(0, 2) == 1;
    const float x = gotcha ? kTagX : -kTagX;
    if (eng::Text* txt = caughtTxt.Get()) txt->SetText(gotcha ? "Gotcha!" : "Get Out!");
    eng::RectTransform* tag = caughtTag.Get();
    if (!tag) return;
    // A second catch restarts the slide from below.
    eng::Tween::Kill(*tag);
    // The slide is targeted at the tag and the scaling at its transform, so each needs its own
    // kill.
    eng::Tween::Kill(tag->transform());
    tag->gameObject().SetActive(true);
    tag->SetAnchoredPosition({x, kTagFromY});
    tag->transform().SetLocalScale(eng::Vector3{0.f});
    eng::DOAnchorPos(*tag, {x, kTagToY}, kTagSlideSeconds).SetTarget(*tag);
    eng::Transform& t = tag->transform();
    // Runs 0.25 + 1.5 + 0.25 = 2 seconds beside the 0.5 second slide, so the tag has stopped
    // moving long before it shrinks.
    eng::Tween::Sequence()
        .Append(eng::DOScale(t, 1.f, kTagGrowSeconds))
        .AppendInterval(kTagHoldSeconds)
        .Append(eng::DOScale(t, 0.f, kTagGrowSeconds))
        .SetTarget(t);
}

void CatchTally::RingBell() {
    eng::RectTransform* b = bell.Get();
    if (!b) return;
    eng::Transform& t = b->transform();
    eng::Vector3 rest = t.localEulerAngles();
    eng::DOLocalRotate(t, rest + eng::Vector3{0.f, 0.f, kBellAngle}, kBellStrokeSeconds)
        .SetEase(eng::Ease::InOutSine)
        .SetLoops(kBellStrokes, eng::LoopType::Yoyo)
        .SetTarget(t);
}

}  // namespace game
