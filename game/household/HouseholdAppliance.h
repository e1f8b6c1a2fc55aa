#pragma once

#include "game/household/ApplianceFrame.h"
#include "game/household/HouseholdInteractable.h"

namespace game {

/// Base of the appliances that take the held item through a timed sequence. An appliance missing a
/// scene reference, or offered an accepted kind on the wrong sort of prop, refuses the use before
/// anything is locked, so the hand keeps the item and the player keeps control.
class HouseholdAppliance : public HouseholdInteractable {
public:
    bool CanInteract(IPickable* pickable) override;
    /// False when the appliance refuses every use (a scene reference is missing).
    bool IsUsable() const { return _usable; }

protected:
    /// Each scene reference the sequences need, checked once when the object starts.
    virtual bool ReferencesSet() { return true; }
    /// Whether the held prop is of the sort the sequence works on.
    virtual bool FitsSequence(IPickable& /*pickable*/) { return true; }
    /// True (and logged) when an accepted use must not start.
    bool Refuses(IPickable* pickable);

    void Start() override;
    void OnDisable() override;

    ApplianceFrame _frame;

private:
    bool _usable = true;
};

}  // namespace game
