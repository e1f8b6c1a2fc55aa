/*
 * Gates the use of timed appliances. Start stores the result of the reference check, CanInteract
 * turns unfit props away before asking the base, and Refuses applies the same conditions again for
 * a sequence about to begin.
 */
#include "game/household/HouseholdAppliance.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"

namespace game {

bool HouseholdAppliance::CanInteract(IPickable* pickable) {
    if (!_usable) return false;
    // Only accepted kinds face the prop check; other items and an empty hand go on to the base's
    // rule.
    const bool accepted =
        pickable && std::ranges::find(requiredItems, pickable->ItemType()) != requiredItems.end();
    if (accepted && !FitsSequence(*pickable)) return false;
    return HouseholdInteractable::CanInteract(pickable);
}

bool HouseholdAppliance::Refuses(IPickable* pickable) {
    // An empty hand and an unusable appliance refuse without a log line; only an unfit prop is
    // reported.
    if (!pickable) return true;
    if (!_usable) return true;
    if (FitsSequence(*pickable)) return false;
    eng::Log::Warning("{}: {} is not the sort of prop this appliance works on; the use is refused",
                      transform().Path(), pickable->Transform().gameObject().name);
    return true;
}

void HouseholdAppliance::Start() {
    HouseholdInteractable::Start();
    _usable = ReferencesSet();
}

void HouseholdAppliance::OnDisable() {
    _frame.CutShort(*this);
    HouseholdInteractable::OnDisable();
}

}  // namespace game
