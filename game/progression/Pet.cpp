/*
 * Makes a character answer any use with its sound and lets it pop in at its starting pose. Awake
 * records that pose and scale, so it has to run before StartPowerup. The pop-in switches the pet's
 * moving parts off through Wake, grows it from nothing and switches them on again after a delay.
 */
#include "game/progression/Pet.h"

#include "engine/anim/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Collider.h"
#include "engine/render/Renderer.h"
#include "engine/time/tween/TransformTweens.h"
#include "engine/time/tween/Tween.h"
#include "game/framework/EventManager.h"
#include "game/framework/ParticlesManager.h"
#include "game/progression/AudioClipField.h"
#include "game/progression/BaseStateMachine.h"

namespace game {

void Pet::Awake() {
    InteractableCharacter::Awake();
    _startPosition = transform().position();
    _startRotation = transform().rotation();
    _startScale = transform().localScale();
    _stateMachine = gameObject().GetComponent<BaseStateMachine>();
    // Used with an empty hand as much as with an item.
    hasIdleAction = true;
}

void Pet::PlaySound() {
    if (_petAudio) EventManager::Sounds::PlaySoundOneShotClip.RaiseIfHeard(_petAudio, 1.f);
}

void Pet::InteractionAction(IPickable*) {
    PlaySound();
}

void Pet::IdleInteraction(IPickable*) {
    PlaySound();
}

void Pet::StartPowerup(PowerupType type) {
    // A call for another power-up type is ignored.
    if (type != powerupType) return;
    eng::Transform& t = transform();
    // The agent and animator go off before the pose is written, so they cannot move the pet during
    // the pop-in.
    Wake(false);
    // Ends tweens still running on this transform, such as the scaling of an earlier pop-in, which
    // would compete with the new one.
    eng::Tween::Kill(t);
    t.SetPosition(_startPosition);
    t.SetRotation(_startRotation);
    t.SetLocalScale(eng::Vector3{0.f});
    eng::DOScale(t, _startScale, 0.5f).SetEase(eng::Ease::OutBack);
    if (ParticlesManager* particles = ParticlesManager::Instance())
        particles->Play(ParticleType::ConfettiCircle);
    EventManager::Sounds::PlaySoundOneShotEnum.RaiseIfHeard(SoundEffect::Dog, 1.f);
    eng::Ref<Pet> self(this);
    // The callback holds a reference instead of a raw pointer, because the pet may be destroyed
    // within the 5 s.
    eng::Tween::DelayedCall(
        kWakeAfter,
        [self] {
            if (Pet* pet = self.Get()) pet->Wake(true);
        },
        false);
}

void Pet::Wake(bool on) {
    // Each part is optional, so a pet without one of them still switches the rest.
    if (BaseStateMachine* machine = _stateMachine.Get()) machine->SetEnabled(on);
    if (eng::NavMeshAgent* agent = _agent.Get()) agent->SetEnabled(on);
    if (auto* animator = gameObject().GetComponentInChildren<eng::Animator>(true)) animator->SetEnabled(on);
    if (auto* collider = gameObject().GetComponent<eng::Collider>()) collider->SetEnabled(on);
}

void Pet::Reflect(eng::FieldTable<Pet>& f) {
    f.Add("powerupType", &Pet::powerupType, PowerupType::Pet)
        .Add("_petAudio", &Pet::_petAudio)
        .Add("_dog", &Pet::_dog);
}

}  // namespace game
