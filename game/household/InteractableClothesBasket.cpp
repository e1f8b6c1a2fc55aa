/*
 * Takes detergent or a shirt into the laundry basket, chosen by the item data of the prop in hand.
 * Detergent runs a ToolHandSequence chore and is then hidden and returned; a shirt settles in the
 * basket with a delayed return of its own. That return and the pickup callback compete: whichever
 * comes first removes the shirt's entry from _resetCalls, and a pickup also kills the pending
 * call.
 */
#include "game/household/InteractableClothesBasket.h"

#include <algorithm>

#include "engine/core/Reflection.h"
#include "engine/physics/Collider.h"
#include "engine/render/ParticleSystem.h"
#include "engine/time/tween/TransformTweens.h"
#include "engine/time/tween/Tween.h"
#include "game/household/ChoreEffects.h"
#include "game/household/PropReturn.h"
#include "game/household/ToolHandSequence.h"
#include "game/interaction/BasePickableObject.h"
#include "game/interaction/GenericContainable.h"
#include "game/interaction/ItemType.h"
#include "game/interaction/PickableItemData.h"

namespace game {

void InteractableClothesBasket::InteractionAction(IPickable* pickable) {
    if (!pickable) return;
    BaseInteractable::InteractionAction(pickable);
    auto* prop = pickable->Transform().gameObject().GetComponent<BasePickableObject>();
    const auto& data = prop ? prop->GetPickableItemData() : nullptr;
    if (!data) return;
    if (data->itemType == ItemType::Detergent) {
        ShakeDetergent(*pickable);
    } else if (data->itemType == ItemType::TShirt) {
        PlaceShirt(*pickable);
        if (auto* containable = pickable->Transform().gameObject().GetComponent<IContainable>()) {
            // A pickup before the timer runs out goes through this callback to
            // OnContainedItemPickedUp. Both captures are Refs, tested when it fires, because the
            // basket or the shirt may be gone by then.
            eng::Ref<InteractableClothesBasket> self(this);
            eng::Ref<eng::SceneObject> shirt(&pickable->Transform().gameObject());
            containable->SetOnContainedPickUp([self, shirt] {
                if (self) self->OnContainedItemPickedUp(shirt);
            });
        }
    }
}

void InteractableClothesBasket::ShakeDetergent(IPickable& detergent) {
    if (!ToolHandSequence::HasReferences(*this, {{"powder", bool(powder)}})) return;
    eng::Ref<InteractableClothesBasket> self(this);
    ToolChoreScene scene;
    scene.startParticles = [self] {
        if (self) ChoreEffects::Play(self->powder);
    };
    scene.reset = [self](IPickable& p) {
        if (self) self->ResetDetergent(p);
    };
    ToolHandSequence::Play(ToolHandSequence::Member(ToolHandSequence::Chore::LaundryDetergent), *this,
                           detergent, std::move(scene));
}

void InteractableClothesBasket::ResetDetergent(IPickable& detergent) {
    PropReturn::HideAndReturn(detergent, kDetergentReturnSeconds);
}

void InteractableClothesBasket::PlaceShirt(IPickable& shirt) {
    eng::Transform& t = shirt.Transform();
    // Without shirtDropPoint the shirt settles at the basket's own origin, since both tweens run
    // the local pose to zero.
    t.SetParent(shirtDropPoint ? shirtDropPoint.Get() : &transform(), true);
    eng::DOLocalMove(t, eng::Vector3{0.f}, kSettleSeconds);
    eng::DOLocalRotate(t, eng::Vector3{0.f}, kSettleSeconds);
    t.SetLocalScale(shirtScale);
    if (auto* c = t.gameObject().GetComponent<eng::Collider>()) c->SetEnabled(true);
    auto* containable = t.gameObject().GetComponent<GenericContainable>();
    if (!containable) return;
    // The same shirt put in again replaces its own earlier return, never another shirt's.
    TakeResetCall(t.gameObject()).Kill();
    eng::Ref<eng::SceneObject> ref(&t.gameObject());
    eng::Ref<InteractableClothesBasket> self(this);
    // Two shirts placed at 0 s and 5 s go home at 20 s and 25 s; taking the first out at 10 s
    // kills just its own call.
    eng::TweenHandle call = eng::Tween::DelayedCall(kShirtReturnSeconds, [self, ref] {
        eng::SceneObject* o = ref.Get();
        if (!o) return;
        // The call is already running, so its handle is dropped unused; this just clears the entry
        // from the list.
        if (self) self->TakeResetCall(*o);
        auto* s = o->GetComponent<GenericContainable>();
        if (!s) return;
        // Cleared before ResetObject, so the trip home cannot be reported to the basket as a
        // pickup.
        s->SetOnContainedPickUp(nullptr);
        s->ResetObject();
    });
    _resetCalls.emplace_back(ref, call);
}

eng::TweenHandle InteractableClothesBasket::TakeResetCall(const eng::SceneObject& shirt) {
    eng::TweenHandle found;
    // One pass hands back the shirt's handle and also sweeps out entries whose shirt no longer
    // exists. With no match the handle stays default-constructed, and callers kill it without
    // testing.
    std::erase_if(_resetCalls, [&](const auto& entry) {
        if (!entry.first) return true;
        if (entry.first.Get() != &shirt) return false;
        found = entry.second;
        return true;
    });
    return found;
}

void InteractableClothesBasket::OnContainedItemPickedUp(const eng::Ref<eng::SceneObject>& shirt) {
    if (eng::SceneObject* o = shirt.Get()) TakeResetCall(*o).Kill();
    if (auto* c = gameObject().GetComponent<eng::Collider>()) c->SetEnabled(true);
}

void InteractableClothesBasket::Reflect(eng::FieldTable<InteractableClothesBasket>& f) {
    f.Add("powder", &InteractableClothesBasket::powder)
        .Add("shirtDropPoint", &InteractableClothesBasket::shirtDropPoint)
        .Add("shirtScale", &InteractableClothesBasket::shirtScale, eng::Vector3{1.f});
}

}  // namespace game
