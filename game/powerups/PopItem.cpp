/*
 * Runs one balloon item from its random stay to its end, which is either a shot or a time-out.
 * Both ends check _live, hide the item through Vanish and raise a BalloonMiniGame event that
 * carries the item, so just the first to arrive counts. Nothing here destroys the object or makes
 * it live again.
 */
#include "game/powerups/PopItem.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/Random.h"
#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/time/tween/Tween.h"
#include "game/framework/EventManager.h"
#include "game/powerups/BalloonMiniGame.h"
#include "game/progression/AudioClipField.h"

namespace game {

void PopItem::StartTimeout() {
    _timer.Kill();
    // The integer range leaves out its upper bound, hence the + 1: Range(10, 20) yields 10 to 19.
    const int seconds = eng::Random::Range(kShortestStay, kLongestStay + 1);
    eng::Ref<PopItem> self = this;
    _timer = eng::Tween::DelayedCall(static_cast<float>(seconds), [self] {
        if (PopItem* item = self.Get()) item->TimeOut();
    });
    // Tying the timer to this item is what lets Kill(*this) in Pop end it.
    _timer.SetTarget(*this);
}

void PopItem::Vanish() {
    _live = false;
    for (eng::Renderer* r : gameObject().GetComponentsInChildren<eng::Renderer>())
        r->SetEnabled(false);
    for (eng::Collider* c : gameObject().GetComponentsInChildren<eng::Collider>())
        c->SetEnabled(false);
}

void PopItem::TimeOut() {
    if (!_live) return;
    Vanish();
    BalloonMiniGame::onBalloonTimeout.RaiseIfHeard(this);
}

void PopItem::Pop() {
    if (!_live) return;
    Vanish();
    eng::Ref<PopItem> self = this;
    BalloonMiniGame::onBalloonPop.RaiseIfHeard(this);
    // A listener may destroy the item during the event, so its members are used only if the
    // reference still holds.
    if (!self) return;
    EventManager::Sounds::PlaySoundOneShotClip.RaiseIfHeard(clip, 1.f);
    if (eng::ParticleSystem* p = particles.Get()) p->Play();
    eng::Tween::Kill(*this);
    _timer = {};
    EventManager::Haptics::PlayHaptic.RaiseIfHeard(type == BalloonItemType::Blast ? GameHaptic::Failure
                                                                                  : GameHaptic::Success);
}

void PopItem::Reflect(eng::FieldTable<PopItem>& f) {
    // "type" names the component itself in a template, so the kind is authored under another key.
    f.Add("itemType", &PopItem::type, BalloonItemType::Pop)
        .Add("clip", &PopItem::clip)
        .Add("particles", &PopItem::particles);
}

}  // namespace game
