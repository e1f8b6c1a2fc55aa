#include "game/household/Interactable_DogBowl.h"

#include "engine/core/Reflection.h"
#include "engine/time/tween/Tween.h"

namespace game {

void Interactable_DogBowl::InteractionAction(IPickable* pickable) {
    BaseInteractable::InteractionAction(pickable);
    if (pickable) ActivateFood(*pickable);
}

void Interactable_DogBowl::ActivateFood(IPickable& pickable) {
    if (eng::SceneObject* food = placedFood.Get()) food->SetActive(true);
    pickable.Transform().gameObject().SetActive(false);
    // Each portion hides the bowl's food 10 s after it went in; a later one does not extend the first.
    eng::Ref<Interactable_DogBowl> self(this);
    eng::Tween::DelayedCall(
        kEatSeconds,
        [self] {
            if (Interactable_DogBowl* bowl = self.Get()) bowl->DeactivateFood();
        },
        false);
}

void Interactable_DogBowl::DeactivateFood() {
    if (eng::SceneObject* food = placedFood.Get()) food->SetActive(false);
}

void Interactable_DogBowl::Reflect(eng::FieldTable<Interactable_DogBowl>& f) {
    f.Add("placedFood", &Interactable_DogBowl::placedFood);
}

}  // namespace game
