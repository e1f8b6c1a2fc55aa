/*
 * Gives a handful of props their own steps on top of the generic pick-up, drop, use and reset.
 * Each override calls its base first and then adds its effect, such as telling a holder, showing a
 * plate or playing particles. Scene references and callbacks are optional and are checked before
 * use.
 */
#include "game/interaction/GenericProps.h"

#include "engine/core/Reflection.h"
#include "game/framework/EventManager.h"

namespace game {

void PickableBasketball::OnEnable() {
    EventManager::Interactions::ItemUseEvent.Attach(this, &PickableBasketball::OnItemUse);
}

void PickableBasketball::OnDisable() {
    EventManager::Interactions::ItemUseEvent.Detach(this, &PickableBasketball::OnItemUse);
}

void PickableBasketball::OnItemUse(game::ItemType item, InteractionTarget) {
    // The event carries the item kind, not the object, so uses of other kinds are filtered out
    // here.
    if (item == ItemType::Basketball) ResetObject();
}

void PickableBasketball::ResetObject() {
    GenericBasePickable::ResetObject();
    // The ball rests on its rack with physics rather than hanging where it was authored.
    ResetPhysics();
}

void PickableFoodTray::OnPickUp(eng::Transform& hand) {
    GenericBasePickable::OnPickUp(hand);
    if (onPickUp) onPickUp();
}

void PickableFoodTray::OnDrop() {
    GenericBasePickable::OnDrop();
    // Follows the base drop so that no return timer is left running once the tray is down.
    CancelReturnTimer();
    if (onDrop) onDrop();
}

void PickableFriedEgg::OnPickUp(eng::Transform& hand) {
    GenericBasePickable::OnPickUp(hand);
    if (eng::SceneObject* p = plate.Get()) p->SetActive(true);
}

void PickableFriedEgg::ResetObject() {
    GenericBasePickable::ResetObject();
    if (eng::SceneObject* p = plate.Get()) p->SetActive(false);
    // The egg hides itself along with its plate, so it must be activated again before it can
    // reappear.
    gameObject().SetActive(false);
}

void PickablePerfume::Reflect(eng::FieldTable<PickablePerfume>& f) {
    f.Add("mist", &PickablePerfume::mist);
}

void PickableFriedEgg::Reflect(eng::FieldTable<PickableFriedEgg>& f) {
    f.Add("plate", &PickableFriedEgg::plate);
}

void PickableSushi::OnPickUp(eng::Transform& hand) {
    GenericBaseChangeable::OnPickUp(hand);
    // Kept until the return clears it: the pan hears of every pick-up.
    if (GenericBaseChangeable::OnContainedPickUp) GenericBaseChangeable::OnContainedPickUp();
}

void PickableWatercan::OnUse() {
    GenericBaseChangeable::OnUse();
    if (eng::ParticleSystem* p = shower.Get()) p->Play();
}

void PickableWatercan::Reflect(eng::FieldTable<PickableWatercan>& f) {
    f.Add("shower", &PickableWatercan::shower);
}

}  // namespace game
