/*
 * Gives a tablet two behaviours, chosen by isEnabled. While it is set, a tap reports a use and
 * opens the test panel, which calls OnTestComplete when finished. That clears isEnabled, so later
 * taps toggle the lock screen instead.
 */
#include "game/household/InteractableTablet.h"

#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "game/framework/EventManager.h"
#include "game/household/UI_TestCheck.h"
#include "game/progression/Task.h"

namespace game {

void InteractableTablet::OnEnable() {
    HouseholdInteractable::OnEnable();
    EventManager::Tasks::OnTaskActivated.Attach(this, &InteractableTablet::OnNewTaskAdded);
}

void InteractableTablet::OnDisable() {
    // Undoes OnEnable in reverse order, so the handler is detached before the base class shuts
    // down.
    EventManager::Tasks::OnTaskActivated.Detach(this, &InteractableTablet::OnNewTaskAdded);
    HouseholdInteractable::OnDisable();
}

void InteractableTablet::IdleInteraction(IPickable* pickable) {
    if (!isEnabled) {
        BaseInteractable::IdleInteraction(pickable);
        // isOn flips even without a lock screen object, so the state keeps alternating with each
        // tap.
        isOn = !isOn;
        if (eng::SceneObject* screen = _lockScreen.Get()) screen->SetActive(isOn);
        return;
    }
    // Reported on each tap in this mode, before the panel is known to open. The finished check is
    // reported separately in OnTestComplete.
    EventManager::Interactions::ItemUseEvent.Raise(ItemType::Tablet, interactableType);
    eng::SceneObject* panel =
        EventManager::UI::OpenPanel.Raise(UIPanels::UI_TestCheck, CanvasType::ScreenSpace).value_or(nullptr);
    // An event without a result gives null through value_or, and the tap ends here with isEnabled
    // unchanged, so the player can try again.
    if (!panel) return;
    if (UI_TestCheck* check = panel->GetComponent<UI_TestCheck>()) {
        eng::Ref<InteractableTablet> self(this);
        // The panel may outlive the tablet, so the callback holds a reference and does nothing
        // once the tablet is gone.
        check->onComplete = [self] {
            if (InteractableTablet* tablet = self.Get()) tablet->OnTestComplete();
        };
    }
}

void InteractableTablet::OnTestComplete() {
    EventManager::Haptics::PlayHaptic.Raise(GameHaptic::Success);
    // Cleared before the events below go out, so a listener that looks at the tablet already finds
    // the check done.
    isEnabled = false;
    EventManager::Character::OnCharacterItemUse.Raise(InteractionTarget::Daughter);
    // The check names the tablet whatever this object's own key.
    EventManager::Interactions::ItemUseEvent.Raise(ItemType::TabletCheck, InteractionTarget::Tablet);
}

void InteractableTablet::Reflect(eng::FieldTable<InteractableTablet>& f) {
    f.Add("_lockScreen", &InteractableTablet::_lockScreen)
        .Add("isOn", &InteractableTablet::isOn, false)
        .Add("isEnabled", &InteractableTablet::isEnabled, true);
}

}  // namespace game
