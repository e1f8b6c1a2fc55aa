/*
 * Publishes itself as the scene's station registry and passes enable and disable requests to the
 * stations whose key matches. Empty references in the list are skipped.
 */
#include "game/minigames/InteractableItemsManager.h"

#include "engine/core/Reflection.h"
#include "game/minigames/InteractableItem.h"

namespace game {

void InteractableItemsManager::Awake() {
    instance = this;
}

void InteractableItemsManager::OnDestroy() {
    // Cleared only while it still points here, so a registry that woke before this one was
    // destroyed keeps its place.
    if (instance.Get() == this) instance = nullptr;
}

void InteractableItemsManager::DisableAllItemsOfType(PowerupType type) {
    for (const eng::Ref<InteractableItem>& ref : _items)
        if (InteractableItem* station = ref.Get(); station && station->powerupType == type)
            station->DisableItem();
}

void InteractableItemsManager::EnableAllItemsOfType(PowerupType type) {
    // Each station still applies its own rules, so an owned pet's station stays hidden.
    for (const eng::Ref<InteractableItem>& ref : _items)
        if (InteractableItem* station = ref.Get(); station && station->powerupType == type)
            station->EnableItem();
}

void InteractableItemsManager::Reflect(eng::FieldTable<InteractableItemsManager>& f) {
    f.Add("_items", &InteractableItemsManager::_items);
}

}  // namespace game
