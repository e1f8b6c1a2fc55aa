#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "game/household/HouseholdInteractable.h"
#include "game/household/UI_MobileShop.h"

namespace eng {
template <class C>
class FieldTable;
}  // namespace eng

namespace game {

class DeliveryBox;
class InteractableDeliveryZone;

/// The phone the groceries are ordered on: an empty-hand tap opens the shop, and a completed order
/// fills the delivery box and arms the delivery zone. After an order a tap only flips the lock screen,
/// until a task that needs the phone activates.
class InteractablePhone : public HouseholdInteractable {
public:
    eng::Ref<eng::SceneObject> _lockScreen;
    eng::Ref<DeliveryBox> _deliveryBox;
    eng::Ref<eng::SceneObject> _particle;
    eng::Ref<InteractableDeliveryZone> _zone;
    bool isOn = false;
    /// Whether a tap opens the shop.
    bool isEnabled = true;

    InteractablePhone() { hooksTasks = true; }

    void IdleInteraction(IPickable* pickable) override;
    void OnPurchaseComplete(std::vector<eng::Ref<ShopItem>> items);

    static void Reflect(eng::FieldTable<InteractablePhone>& f);

protected:
    bool ConcernsTask(const Task& task) override;
    // A second order in the same scene needs the shop again.
    void Arm(const Task& /*task*/) override { isEnabled = true; }
};

}  // namespace game
