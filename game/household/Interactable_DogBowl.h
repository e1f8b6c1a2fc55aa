#pragma once

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "game/household/HouseholdInteractable.h"

namespace eng {
template <class C>
class FieldTable;
}

namespace game {

/// The dog's bowl: food put in shows in the bowl for a while and is eaten; the portion never comes back.
class Interactable_DogBowl : public HouseholdInteractable {
public:
    eng::Ref<eng::SceneObject> placedFood;

    /// Game time, so the dog does not eat while the game is paused.
    static constexpr float kEatSeconds = 10.f;

    void InteractionAction(IPickable* pickable) override;
    void ActivateFood(IPickable& pickable);
    void DeactivateFood();

    static void Reflect(eng::FieldTable<Interactable_DogBowl>& f);
};

}  // namespace game
