/*
 * Switches a button between its two looks by activating one object and deactivating the other, and
 * lists its fields for reflection.
 */
#include "game/framework/ToggleButton.h"

#include "engine/core/Reflection.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace game {

// Either object may be unset; the other still switches.
void ToggleButton::SetState(bool state) {
    if (onState) onState->SetActive(state);
    if (offState) offState->SetActive(!state);
}

void ToggleButton::Reflect(eng::FieldTable<ToggleButton>& f) {
    f.Add("onState", &ToggleButton::onState)
        .Add("offState", &ToggleButton::offState)
        .Add("onTxt", &ToggleButton::onTxt)
        .Add("offTxt", &ToggleButton::offTxt)
        .Add("btn", &ToggleButton::btn);
}

}  // namespace game
