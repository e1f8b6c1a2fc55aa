/*
 * Turns a target into one hammer swing and that swing's first trigger contact into a whack or a
 * miss. Hit() arms checkHit and locks canHit, then tweens carry the hammer out and back.
 * OnTriggerEnter() hands contacts to Decide(), which disarms checkHit, while canHit opens again
 * only when the return turn completes.
 */
#include "game/powerups/WhackHammer.h"

#include "engine/core/Reflection.h"
#include "engine/physics/Collider.h"
#include "engine/time/tween/Ease.h"
#include "engine/time/tween/TransformTweens.h"
#include "engine/time/tween/Tween.h"
#include "game/framework/EventManager.h"
#include "game/powerups/WhackAToyGame.h"
#include "game/powerups/WhackItem.h"
#include "game/progression/AudioClipField.h"

namespace game {

namespace {
constexpr float kStrikeMoveSeconds = 0.05f;
constexpr float kStrikeTurnSeconds = 0.1f;
constexpr float kPause = 0.05f;
constexpr float kBackSeconds = 0.1f;
constexpr eng::Vector3 kRestEuler{60.f, 20.f, 40.f};
}  // namespace

void WhackHammer::Start() {
    if (_hasStart) return;
    _startPos = transform().localPosition();
    _hasStart = true;
}

// The lock covers 0.1 s of turning, a 0.05 s pause and 0.1 s back, so calls within about 0.25 s of
// an accepted one are dropped.
void WhackHammer::Hit(eng::Transform* item) {
    if (!canHit || !item) return;
    // A hit may come before Start() has run, and the rest position has to be read before the first
    // tween moves the hammer.
    if (!_hasStart) Start();
    checkHit = true;
    canHit = false;
    eng::Transform& self = transform();
    eng::DOLocalMove(self, item->localPosition() + offset, kStrikeMoveSeconds);
    eng::Ref<WhackHammer> me = this;
    eng::DOLocalRotate(self, eng::Vector3{0.f}, kStrikeTurnSeconds)
        .SetEase(eng::Ease::InBounce)
        .OnComplete([me] {
            if (!me) return;
            eng::Transform& t = me->transform();
            eng::DOLocalMove(t, me->_startPos, kBackSeconds).SetDelay(kPause);
            eng::DOLocalRotate(t, kRestEuler, kBackSeconds).SetDelay(kPause).OnComplete([me] {
                if (me) me->canHit = true;
            });
        });
}

void WhackHammer::OnTriggerEnter(eng::Collider& other) {
    if (checkHit) Decide(other);
}

void WhackHammer::Decide(eng::Collider& other) {
    if (!checkHit) return;
    // Cleared before the outcome is raised, so a second collider touched in the same swing can't
    // count again.
    checkHit = false;
    using E = EventManager;
    // The search goes up the parents, so the touched collider may sit on a child of the toy.
    if (WhackItem* toy = other.gameObject().GetComponentInParent<WhackItem>()) {
        if (hitSound) E::Sounds::PlaySoundOneShotClip.RaiseIfHeard(hitSound, 1.f);
        E::Haptics::PlayHaptic.RaiseIfHeard(GameHaptic::MediumImpact);
        WhackAToyGame::onItemWhack.RaiseIfHeard(toy);
        toy->Whack();
    } else {
        if (missSound) E::Sounds::PlaySoundOneShotClip.RaiseIfHeard(missSound, 1.f);
        E::Haptics::PlayHaptic.RaiseIfHeard(GameHaptic::Failure);
        WhackAToyGame::onWhackMiss.RaiseIfHeard();
    }
}

void WhackHammer::Reflect(eng::FieldTable<WhackHammer>& f) {
    f.Add("hitSound", &WhackHammer::hitSound)
        .Add("missSound", &WhackHammer::missSound)
        .Add("offset", &WhackHammer::offset, eng::Vector3{0.f});
}

}  // namespace game
