/*
 * Listens for started power-ups while enabled and, on its own key, requests the pet's model, saves
 * the pet as owned and switches its stations off. The request is only an event, so the saving
 * doesn't depend on anyone answering it.
 */
#include "game/minigames/Pet_3D.h"

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"
#include "game/framework/EventManager.h"
#include "game/framework/UtilityClass.h"
#include "game/minigames/InteractableItemsManager.h"
#include "game/rewards/CustomizationItemSO.h"

namespace game {

void Pet_3D::OnEnable() {
    EventManager::Powerups::OnPowerupStart.Attach(this, &Pet_3D::StartPowerup);
}

void Pet_3D::OnDisable() {
    EventManager::Powerups::OnPowerupStart.Detach(this, &Pet_3D::StartPowerup);
}

void Pet_3D::StartPowerup(PowerupType obj) {
    // Hears the start of every power-up, so other keys must leave before anything is saved.
    if (obj != powerupType) return;
    if (obj == PowerupType::Dog)
        EventManager::Pet::InstantiateGameplayrAdPet.RaiseIfHeard(DogModel, &transform());
    else if (obj == PowerupType::Cat)
        EventManager::Pet::InstantiateGameplayrAdPet.RaiseIfHeard(CatModel, &transform());
    // Owned for good even when no model came: the video has been watched.
    if (CustomizationItemSO* item = customizationItem.get()) {
        // Saved before the stations are switched off: a later attempt to show them finds the item
        // no longer Locked and keeps them hidden.
        UtilityClass::SetItemState(item->itemId, ItemState::Selected);
        UtilityClass::SaveData();
    } else {
        eng::Log::Error("{}: Pet_3D has no customizationItem; the pet is not saved", transform().Path());
    }
    if (InteractableItemsManager* stations = InteractableItemsManager::instance.Get())
        stations->DisableAllItemsOfType(powerupType);
}

// The model names are compile-time constants, so only the key and the item are registered.
void Pet_3D::Reflect(eng::FieldTable<Pet_3D>& f) {
    f.Add("powerupType", &Pet_3D::powerupType, PowerupType::Dog)
        .Add("customizationItem", &Pet_3D::customizationItem);
}

}  // namespace game
