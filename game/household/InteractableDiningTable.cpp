/*
 * Handles two uses of the dining table, picked by the type of the held item. A sponge runs the
 * TableWipe chore, with the fade, particles and sponge return passed to ToolHandSequence as
 * callbacks; clean dishes are moved onto the table, counted as used and later sent home by a
 * delayed call. Other items are ignored.
 */
#include "game/household/InteractableDiningTable.h"

#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/time/tween/TransformTweens.h"
#include "engine/time/tween/Tween.h"
#include "game/framework/EventManager.h"
#include "game/household/ChoreEffects.h"
#include "game/household/PropReturn.h"
#include "game/household/ToolHandSequence.h"
#include "game/interaction/BasePickableObject.h"
#include "game/interaction/InteractionContracts.h"
#include "game/interaction/ItemType.h"

namespace game {

void InteractableDiningTable::InteractionAction(IPickable* pickable) {
    if (!pickable) return;
    if (pickable->ItemType() == ItemType::Sponge)
        Wipe(*pickable);
    else if (pickable->ItemType() == ItemType::CleanDishes)
        PlaceCleanDishes(*pickable);
}

void InteractableDiningTable::Wipe(IPickable& sponge) {
    // targetLookAt is not among the required references; the three checked are the ones the
    // effects below play on.
    if (!ToolHandSequence::HasReferences(*this, {{"cleanParticle", bool(cleanParticle)},
                                                 {"clearParticle", bool(clearParticle)},
                                                 {"dirt", bool(dirt)}}))
        return;
    eng::Ref<InteractableDiningTable> self(this);
    ToolHandSequence::Play(
        ToolHandSequence::Member(ToolHandSequence::Chore::TableWipe), *this, sponge,
        {.lookTarget = targetLookAt.Get(),
         .startEffects =
             [self] {
                 // Alpha goes to zero with the color, so the dirt fades out over 2 s.
                 if (self) ChoreEffects::Fade(self->dirt, {0.f, 0.f, 0.f, 0.f}, kDirtFadeSeconds);
             },
         .startParticles =
             [self] {
                 if (self) ChoreEffects::Play(self->cleanParticle);
             },
         .objectEnd =
             [self] {
                 if (self) ChoreEffects::Play(self->clearParticle);
             },
         .reset = [](IPickable& p) { PropReturn::HideAndReturn(p, kReturnSeconds); }});
}

void InteractableDiningTable::PlaceCleanDishes(IPickable& dishes) {
    eng::Transform* spot = _cleanDishesPosition.Get();
    if (!ToolHandSequence::HasReferences(*this, {{"_cleanDishesPosition", spot != nullptr}})) return;
    eng::Transform& t = dishes.Transform();
    // Taken off the hand first, so the world-space tweens below are not dragged along by its
    // movement.
    t.SetParent(nullptr, true);
    eng::DOMove(t, spot->position(), kDishesMoveSeconds);
    eng::DORotate(t, spot->eulerAngles(), kDishesMoveSeconds);
    EventManager::Interactions::EmptyHand.Raise();
    BaseInteractable::InteractionAction(&dishes);
    eng::Ref<eng::SceneObject> ref(&t.gameObject());
    // Only a Ref is captured, since the dishes may be destroyed during the wait. The move takes 1
    // s of the 10, so they rest on the table for about 9 s before hiding.
    eng::Tween::DelayedCall(kDishesShowSeconds, [ref] {
        eng::SceneObject* o = ref.Get();
        IPickable* dishes = o ? o->GetComponent<IPickable>() : nullptr;
        // The held-item event deals in BasePickableObject, so this second lookup serves the
        // comparison; dishes without that component skip the held test and are returned.
        auto* prop = o ? o->GetComponent<BasePickableObject>() : nullptr;
        // Taken back meanwhile: hiding them would empty the hand behind its back.
        if (!dishes || (prop && EventManager::Items::GetCurrentHeldItem.Raise().value_or(nullptr) == prop))
            return;
        PropReturn::HideAndReturn(*dishes, kReturnSeconds);
    });
}

void InteractableDiningTable::Reflect(eng::FieldTable<InteractableDiningTable>& f) {
    f.Add("cleanParticle", &InteractableDiningTable::cleanParticle)
        .Add("clearParticle", &InteractableDiningTable::clearParticle)
        .Add("targetLookAt", &InteractableDiningTable::targetLookAt)
        .Add("dirt", &InteractableDiningTable::dirt)
        .Add("_cleanDishesPosition", &InteractableDiningTable::_cleanDishesPosition);
}

}  // namespace game
