#pragma once

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "game/household/HouseholdInteractable.h"

namespace eng {
class AudioSource;
class Collider;
template <class C>
class FieldTable;
}  // namespace eng

namespace game {

/// A small fire at home, lit by its task and sprayed out; the spray stays in the hand.
class InteractableFire : public HouseholdInteractable {
public:
    eng::Ref<eng::Transform> targetLookAt;
    eng::Ref<eng::SceneObject> fire;
    eng::Ref<eng::Collider> trigger;
    eng::Ref<eng::AudioSource> fireSource;

    /// Real time: the flames die even while a panel pauses the game.
    static constexpr float kOutSeconds = 1.5f;

    InteractableFire() { hooksTasks = true; }

    void InteractionAction(IPickable* pickable) override;

    static void Reflect(eng::FieldTable<InteractableFire>& f);

protected:
    bool ConcernsTask(const Task& task) override;
    void Arm(const Task& task) override;

private:
    void GoOut();
};

}  // namespace game
