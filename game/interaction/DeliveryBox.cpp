/*
 * Runs a delivery from filling to return. SetItems shows the bought objects, gives the box its
 * DeliveryBox kind and raises _taskActive; while that flag is up, ResetObject does nothing. A use
 * of that kind lowers the flag, and the next reset sends the shown contents and the box home as an
 * EmptyBox.
 */
#include "game/interaction/DeliveryBox.h"

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/time/tween/TransformTweens.h"
#include "game/framework/EventManager.h"

namespace game {

namespace {
constexpr float kLidAngle = 120.f;
constexpr float kLidSeconds = 0.2f;
}  // namespace

void DeliveryBox::OnEnable() {
    EventManager::Interactions::ItemUseEvent.Attach(this, &DeliveryBox::OnItemUse);
}

void DeliveryBox::OnDisable() {
    EventManager::Interactions::ItemUseEvent.Detach(this, &DeliveryBox::OnItemUse);
}

// Only adds to what is shown: objects visible from an earlier call stay so until ResetObject.
void DeliveryBox::SetItems(const std::vector<std::string>& items) {
    for (const std::string& name : items) {
        auto it = allItems.find(name);
        if (it == allItems.end() || !it->second) {
            eng::Log::Warning("{}: no object for the shop item \"{}\"; the box comes without it",
                              transform().Path(), name);
            continue;
        }
        it->second->SetActive(true);
    }
    ChangeItemType(ItemType::DeliveryBox);
    // This class's ChangeItemType only swaps the data and raises nothing, so the new kind is
    // listed here.
    EventManager::Interactions::PickUpItemRegister.Raise(ItemType::DeliveryBox, this);
    _taskActive = true;
}

void DeliveryBox::OnItemUse(game::ItemType item, InteractionTarget) {
    // The kind alone decides; the target of the use plays no part.
    if (item == ItemType::DeliveryBox) _taskActive = false;
}

void DeliveryBox::ResetObject() {
    // Sent home while its delivery runs, the box would take the groceries away from the player.
    if (_taskActive) return;
    GenericBasePickable::ResetObject();
    for (auto& [name, ref] : allItems) {
        eng::SceneObject* o = ref.Get();
        if (!o || !o->activeSelf()) continue;
        if (auto* item = o->GetComponent<BasePickableObject>()) {
            item->ResetObject();
            // Has to follow the item's own ResetObject, which enables the collider and activates
            // the object again.
            if (auto* c = item->collider.Get()) c->SetEnabled(false);
            item->SetKinematic(true);
        }
        o->SetActive(false);
    }
    ChangeItemType(ItemType::EmptyBox);
}

void DeliveryBox::OpenBox() {
    TurnLids(kLidAngle);
}

void DeliveryBox::CloseBox() {
    TurnLids(0.f);
}

// The lids mirror each other: 120 turns the left one to -120 and the right one to 120 about z, and
// 0 shuts both.
void DeliveryBox::TurnLids(float angle) {
    if (eng::Transform* l = lidLeft.Get()) eng::DOLocalRotate(*l, {0.f, 0.f, -angle}, kLidSeconds);
    if (eng::Transform* r = lidRight.Get()) eng::DOLocalRotate(*r, {0.f, 0.f, angle}, kLidSeconds);
}

void DeliveryBox::Reflect(eng::FieldTable<DeliveryBox>& f) {
    f.Add("allItems", &DeliveryBox::allItems)
        .Add("lidLeft", &DeliveryBox::lidLeft)
        .Add("lidRight", &DeliveryBox::lidRight);
}

}  // namespace game
