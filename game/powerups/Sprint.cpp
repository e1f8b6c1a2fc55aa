/*
 * Turns a granted drink into a timed change of the player's walk speed multiplier. The work is a
 * chain of tweens on the arm rig's weight: StartPowerup lifts, Drink holds and lowers, and Drunk
 * adds the boost and schedules its end. With the constants here the lift takes 0.7 s, the hold 1.5
 * s and the lowering 0.7 s, so the speed changes about 2.9 s after the grant. The callbacks hold a
 * Ref to the component and do nothing once it is empty.
 */
#include "game/powerups/Sprint.h"

#include "engine/anim/RigBuilder.h"
#include "engine/anim/TwoBoneIKConstraint.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Reflection.h"
#include "engine/time/tween/Tween.h"
#include "game/framework/GameManager.h"
#include "game/framework/PlayerReferenceManager.h"
#include "game/minigames/InteractableItemsManager.h"
#include "game/minigames/PowerupDispatch.h"
#include "game/player/MovementController.h"
#include "game/powerups/SceneCues.h"
#include "game/progression/AudioClipField.h"

namespace game {

namespace {

MovementController* PlayerBody() {
    GameManager* gm = GameManager::Instance();
    PlayerReferenceManager* refs = gm ? gm->PlayerReferenceManager.Get() : nullptr;
    return refs ? refs->playerMovement.Get() : nullptr;
}

}  // namespace

void Sprint::OnEnable() {
    AttachPowerup(this, true);
}

void Sprint::OnDisable() {
    DetachPowerup(this, true);
}

// Reads 0 without a rig, and SetWeight then writes nothing, so the tweens still run their time and
// the boost still comes.
float Sprint::Weight() const {
    const eng::TwoBoneIKConstraint* rig = _drinkRig.Get();
    return rig ? rig->weight : 0.f;
}

void Sprint::SetWeight(float w) {
    if (eng::TwoBoneIKConstraint* rig = _drinkRig.Get()) rig->weight = w;
}

void Sprint::StartPowerup(PowerupType type) {
    if (type != powerupType) return;
    // The stations never come back in this scene: the drink is the HUD's to give from now on.
    if (InteractableItemsManager* stations = InteractableItemsManager::instance.Get())
        stations->DisableAllItemsOfType(powerupType);
    // A drink still at the mouth starts over; its boost had not begun, so nothing is lost or doubled.
    eng::Tween::Kill(*this);
    // The rig builder and the can stay on through the lift, hold and lowering; Drunk turns both
    // off again.
    if (eng::RigBuilder* rig = _playerRigBuilder.Get()) rig->SetEnabled(true);
    if (eng::SceneObject* can = _drinkInHand.Get()) can->SetActive(true);
    eng::Ref<Sprint> self(this);
    eng::Tween::To<float>(
        *this, [self] { return self ? self->Weight() : 0.f; },
        [self](float w) {
            if (self) self->SetWeight(w);
        },
        1.f, kLiftSeconds)
        .SetEase(eng::Ease::Linear)
        .OnComplete([self] {
            if (Sprint* s = self.Get()) s->Drink();
        });
}

// Runs once the can is at the mouth. The delay holds it there for 1.5 s, and OnStart is used so
// that sparks and sound come with the lowering, not with the sip.
void Sprint::Drink() {
    EventManager::Sounds::PlaySoundOneShotEnum.RaiseIfHeard(SoundEffect::Drink, 1.f);
    eng::Ref<Sprint> self(this);
    eng::Tween::To<float>(
        *this, [self] { return self ? self->Weight() : 0.f; },
        [self](float w) {
            if (self) self->SetWeight(w);
        },
        0.f, kLiftSeconds)
        .SetEase(eng::Ease::Linear)
        .SetDelay(kHoldSeconds)
        .OnStart([self] {
            if (Sprint* s = self.Get()) s->Lowering();
        })
        .OnComplete([self] {
            if (Sprint* s = self.Get()) s->Drunk();
        });
}

void Sprint::Lowering() {
    PlayParticles(ParticleType::Sparks);
    PlayClip(_electric, kElectricVolume);
}

// The boost is counted here, after the arm is down, so a drink restarted earlier has added nothing
// to undo.
void Sprint::Drunk() {
    PlayClip(_narration, 1.f);
    if (eng::RigBuilder* rig = _playerRigBuilder.Get()) rig->SetEnabled(false);
    if (eng::SceneObject* can = _drinkInHand.Get()) can->SetActive(false);
    ++_boosts;
    // Each boost has its own end; a delayed call by name would fold two boosts into one end.
    eng::Ref<Sprint> self(this);
    eng::Tween::DelayedCall(
        _duration,
        [self] {
            if (Sprint* s = self.Get()) s->StopPowerup();
        },
        false);
    // Multiplies the current value instead of setting one, so boosts stack and other factors
    // survive: 1 becomes 1.5, a second drink makes it 2.25, and the two ends bring it back through
    // 1.5 to 1.
    if (MovementController* body = PlayerBody())
        body->SetWalkSpeedMultiplier(body->walkSpeedMultiplier() * kSpeedFactor);
}

// A stop for this type ends one boost, not all that are running.
void Sprint::StopPowerup(PowerupType type) {
    if (type == powerupType) StopPowerup();
}

void Sprint::StopPowerup() {
    // An end without a boost of its own would leave the player slower than before the drink.
    if (_boosts == 0) return;
    // Must divide by the same factor that Drunk multiplied by, or the speed drifts with each
    // drink.
    --_boosts;
    if (MovementController* body = PlayerBody())
        body->SetWalkSpeedMultiplier(body->walkSpeedMultiplier() / kSpeedFactor);
}

void Sprint::Reflect(eng::FieldTable<Sprint>& f) {
    f.Add("powerupType", &Sprint::powerupType, PowerupType::Sprint)
        .Add("_duration", &Sprint::_duration, 30.f)
        .Add("_electric", &Sprint::_electric)
        .Add("_narration", &Sprint::_narration)
        .Add("_drinkInHand", &Sprint::_drinkInHand)
        .Add("_playerRigBuilder", &Sprint::_playerRigBuilder)
        .Add("_drinkRig", &Sprint::_drinkRig);
}

}  // namespace game
