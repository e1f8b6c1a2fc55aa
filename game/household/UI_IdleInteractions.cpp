/*
 * Passes a press of the exit button on to the onClickExit listeners and then closes the panel; the
 * button is hooked up in OnEnable and released in OnDisable.
 */
#include "game/household/UI_IdleInteractions.h"

#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "game/framework/UIPanel.h"

namespace game {

void UI_IdleInteractions::OnEnable() {
    if (eng::Button* b = exitBtn.Get()) b->onClick.AddListener(this, &UI_IdleInteractions::OnClickExit);
}

void UI_IdleInteractions::OnDisable() {
    if (eng::Button* b = exitBtn.Get()) b->onClick.RemoveAllListeners();
}

void UI_IdleInteractions::OnClickExit() {
    // Listeners run first, while the panel has not yet been closed or destroyed.
    onClickExit.Invoke();
    // The panel's UIPanel reports the close once, however the panel goes.
    UIPanel::CloseOrDestroy(gameObject());
}

void UI_IdleInteractions::Reflect(eng::FieldTable<UI_IdleInteractions>& f) {
    f.Add("exitBtn", &UI_IdleInteractions::exitBtn);
}

}  // namespace game
