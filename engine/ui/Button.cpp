/*
 * Turns left-button pointer input into the button's events; pointer clicks go through Press, so
 * they meet the same checks as clicks made from code.
 */
#include "engine/ui/Button.h"

#include "engine/ui/EventData.h"

namespace eng {

void Button::Press() {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    onClick.Invoke();
}

void Button::OnPointerClick(PointerEventData& e) {
    if (e.button != InputButton::Left) return;
    Press();
}

void Button::OnPointerDown(PointerEventData& e) {
    Selectable::OnPointerDown(e);
    if (e.button != InputButton::Left || !IsInteractable()) return;
    onPointerDown.Invoke();
}

}  // namespace eng
