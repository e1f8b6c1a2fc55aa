#pragma once

#include <memory>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/framework/PowerupType.h"
#include "game/progression/InteractableCharacter.h"

namespace eng {
class AudioClip;
class Renderer;
template <class C>
class FieldTable;
}  // namespace eng

namespace game {

class BaseStateMachine;

/// A pet as a character the player can use: it answers with its own sound. It takes no part in the
/// task protocol and hears no power-up key; its pop-in is reached only by a direct call. It keeps the
/// power-up pair's shape without the handler contract, which lives above the characters.
class Pet : public InteractableCharacter {
public:
    static constexpr float kWakeAfter = 5.f;

    PowerupType powerupType = PowerupType::Pet;
    std::shared_ptr<eng::AudioClip> _petAudio;
    eng::Ref<eng::Renderer> _dog;

    void InteractionAction(IPickable* pickable) override;
    void IdleInteraction(IPickable* pickable) override;
    /// Pops the pet in at its authored pose; its behaviour, agent, animator and collider wake later.
    void StartPowerup(PowerupType type);
    void StopPowerup(PowerupType) {}

    eng::Vector3 startPosition() const { return _startPosition; }

    static void Reflect(eng::FieldTable<Pet>& f);

protected:
    void Awake() override;
    /// A pet hears none of the characters' task entries.
    void Bind(bool) override {}

private:
    void PlaySound();
    void Wake(bool on);

    eng::Vector3 _startPosition{0.f};
    eng::Quaternion _startRotation{1.f, 0.f, 0.f, 0.f};
    eng::Vector3 _startScale{1.f};
    eng::Ref<BaseStateMachine> _stateMachine;
};

}  // namespace game
