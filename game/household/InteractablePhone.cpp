/*
 * Drives a phone that has two modes. While enabled, using it opens the shop panel and hooks a
 * callback to it; the completed purchase then disables the phone, opens the delivery zone and
 * fills the delivery box. While disabled, using it just toggles the lock screen.
 */
#include "game/household/InteractablePhone.h"

#include <optional>
#include <string>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "game/framework/EventManager.h"
#include "game/household/InteractableDeliveryZone.h"
#include "game/household/TaskHooks.h"
#include "game/interaction/DeliveryBox.h"

namespace game {

bool InteractablePhone::ConcernsTask(const Task& task) {
    return TaskHooks::AnyStepTargets(task, interactableType);
}

void InteractablePhone::IdleInteraction(IPickable* pickable) {
    BaseInteractable::IdleInteraction(pickable);
    if (!isEnabled) {
        isOn = !isOn;
        if (eng::SceneObject* s = _lockScreen.Get()) s->SetActive(isOn);
        return;
    }
    // Raised before the panel is opened, so this use is reported even if the shop then fails to
    // appear.
    EventManager::Interactions::ItemUseEvent.Raise(ItemType::MobileShop, interactableType);
    std::optional<eng::SceneObject*> panel =
        EventManager::UI::OpenPanel.Raise(UIPanels::UI_MobilePhone, CanvasType::ScreenSpace);
    // The result can be empty or hold a null panel, and the panel can lack the shop component; all
    // three cases end in the warning below.
    auto* shop = panel && *panel ? (*panel)->GetComponent<UI_MobileShop>() : nullptr;
    if (!shop) {
        eng::Log::Warning("{}: the phone shop did not open; no order can be placed", transform().Path());
        return;
    }
    eng::Ref<InteractablePhone> self(this);
    shop->onComplete = [self](std::vector<eng::Ref<ShopItem>> items) {
        if (InteractablePhone* phone = self.Get()) phone->OnPurchaseComplete(std::move(items));
    };
}

void InteractablePhone::OnPurchaseComplete(std::vector<eng::Ref<ShopItem>> items) {
    EventManager::Haptics::PlayHaptic.Raise(GameHaptic::Success);
    if (eng::SceneObject* p = _particle.Get()) p->SetActive(false);
    // From here on a tap toggles the lock screen instead of opening the shop.
    isEnabled = false;
    if (InteractableDeliveryZone* zone = _zone.Get()) zone->SetActive(true);
    if (DeliveryBox* box = _deliveryBox.Get()) {
        std::vector<std::string> names;
        // Items whose refs have emptied are left out; the rest keep their order, and duplicates
        // stay.
        for (const eng::Ref<ShopItem>& item : items)
            if (const ShopItem* i = item.Get()) names.push_back(game::ToString(i->type));
        box->SetItems(names);
    }
    // Comes last, so listeners find the zone active and the box already filled.
    EventManager::Interactions::ItemUseEvent.Raise(ItemType::PurchaseItems, interactableType);
}

void InteractablePhone::Reflect(eng::FieldTable<InteractablePhone>& f) {
    f.Add("_lockScreen", &InteractablePhone::_lockScreen)
        .Add("_deliveryBox", &InteractablePhone::_deliveryBox)
        .Add("_particle", &InteractablePhone::_particle)
        .Add("_zone", &InteractablePhone::_zone)
        .Add("isOn", &InteractablePhone::isOn, false)
        .Add("isEnabled", &InteractablePhone::isEnabled, true);
}

}  // namespace game
