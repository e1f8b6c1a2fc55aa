/*
 * Takes a filled bottle into the dispenser without locking the player, and schedules its return.
 * Three tweens of equal length turn, move and scale the bottle, and the end of the scaling
 * completes the use and empties the hand.
 */
#include "game/household/InteractableWaterDispenser.h"

#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "engine/time/tween/TransformTweens.h"
#include "game/framework/EventManager.h"
#include "game/household/PropReturn.h"
#include "game/interaction/ItemType.h"

namespace game {

void InteractableWaterDispenser::InteractionAction(IPickable* pickable) {
    if (!pickable) return;
    for (ItemType accepted : requiredItems)
        if (accepted == ItemType::FilledWaterBottle) BottlePlacement(*pickable);
}

void InteractableWaterDispenser::BottlePlacement(IPickable& pickable) {
    eng::Transform& t = pickable.Transform();
    // Without a drop point the bottle slides to the dispenser's own origin.
    t.SetParent(bottleDropPoint ? bottleDropPoint.Get() : &transform(), true);
    eng::DOLocalRotate(t, eng::Vector3{0.f}, kSlideSeconds);
    eng::DOLocalMove(t, eng::Vector3{0.f}, kSlideSeconds);
    // Scheduled at once, not after the slide, so the 60 s include the 0.3 s of movement.
    PropReturn::LeaveAndReturn(pickable, kReturnSeconds);
    eng::Ref<InteractableWaterDispenser> self(this);
    eng::Ref<eng::SceneObject> item(&t.gameObject());
    eng::DOScale(t, bottleScale, kSlideSeconds).OnComplete([self, item] {
        InteractableWaterDispenser* dispenser = self.Get();
        eng::SceneObject* o = item.Get();
        // Names the base class so that the call skips this class's InteractionAction, which would
        // place the bottle again and repeat without end.
        if (dispenser && o) dispenser->BaseInteractable::InteractionAction(o->GetComponent<IPickable>());
        // Raised even if the dispenser or bottle has gone, so the hand does not keep a lost item.
        EventManager::Interactions::EmptyHand.Raise();
    });
}

void InteractableWaterDispenser::Reflect(eng::FieldTable<InteractableWaterDispenser>& f) {
    f.Add("bottleDropPoint", &InteractableWaterDispenser::bottleDropPoint)
        .Add("bottleScale", &InteractableWaterDispenser::bottleScale, eng::Vector3{1.f});
}

}  // namespace game
