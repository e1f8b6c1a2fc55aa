/*
 * Switches a list of objects on once the saved day has reached enablesAtDay, checked at Start and
 * again at each day start heard while enabled.
 */
#include "game/interaction/ItemEnabler.h"

#include "engine/core/Reflection.h"
#include "game/framework/EventManager.h"
#include "game/framework/SavedDay.h"

namespace game {

void ItemEnabler::OnEnable() {
    EventManager::Day::OnDayStart.Attach(this, &ItemEnabler::OnDayStart);
}

void ItemEnabler::OnDisable() {
    EventManager::Day::OnDayStart.Detach(this, &ItemEnabler::OnDayStart);
}

void ItemEnabler::CheckAvailablility() {
    // With enablesAtDay at 3, days 1 and 2 return here and day 3 goes on.
    if (_isEnabled || SavedDayNumber() < enablesAtDay) return;
    for (auto& item : itemsToEnable)
        if (eng::SceneObject* o = item.Get()) o->SetActive(true);
}

void ItemEnabler::Reflect(eng::FieldTable<ItemEnabler>& f) {
    f.Add("itemsToEnable", &ItemEnabler::itemsToEnable)
        .Add("enablesAtDay", &ItemEnabler::enablesAtDay, 1)
        .Add("_isEnabled", &ItemEnabler::_isEnabled, false);
}

}  // namespace game
