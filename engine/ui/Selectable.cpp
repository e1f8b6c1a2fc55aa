/*
 * Tracks whether a control can be used and what the pointer is doing to it, and shows the result
 * as a tint. Pointer events and the interactable setter only change flags and then call
 * ApplyState, which works out the state afresh and colours the target graphic. The state itself is
 * not stored, so a new flag must be followed by ApplyState to become visible.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/Reflection.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventData.h"

namespace eng {

void ColorBlock::Reflect(FieldTable<ColorBlock>& f) {
    // A default-constructed block supplies the colour defaults, so they are written down once, in
    // the struct.
    ColorBlock d;
    f.Add("normalColor", &ColorBlock::normalColor, d.normalColor);
    f.Add("highlightedColor", &ColorBlock::highlightedColor, d.highlightedColor);
    f.Add("pressedColor", &ColorBlock::pressedColor, d.pressedColor);
    f.Add("selectedColor", &ColorBlock::selectedColor, d.selectedColor);
    f.Add("disabledColor", &ColorBlock::disabledColor, d.disabledColor);
    f.Add("colorMultiplier", &ColorBlock::colorMultiplier, 1.f);
    f.Add("fadeDuration", &ColorBlock::fadeDuration, 0.1f);
}

void Selectable::SetInteractable(bool on) {
    _interactable = on;
    ApplyState();
}

// Differs from interactable(), which gives the control's own flag without asking the canvas
// groups.
bool Selectable::IsInteractable() const {
    return _interactable && CanvasGroup::AllowsInteraction(gameObject());
}

SelectionState Selectable::currentSelectionState() const {
    // The order sets the priority: disabled hides any pointer state, and a press outranks
    // hovering, so a control stays pressed when the pointer slides off with the button held.
    if (!IsInteractable()) return SelectionState::Disabled;
    if (_pointerDown) return SelectionState::Pressed;
    if (_pointerInside) return SelectionState::Highlighted;
    return SelectionState::Normal;
}

void Selectable::ApplyState() {
    Graphic* g = targetGraphic.Get();
    // With no graphic or another transition, nothing is touched, and a tint given earlier stays.
    if (!g || transition != Transition::ColorTint) return;
    Color c = colors.normalColor;
    switch (currentSelectionState()) {
        case SelectionState::Highlighted:
            c = colors.highlightedColor;
            break;
        case SelectionState::Pressed:
            c = colors.pressedColor;
            break;
        case SelectionState::Selected:
            c = colors.selectedColor;
            break;
        case SelectionState::Disabled:
            c = colors.disabledColor;
            break;
        case SelectionState::Normal:
            break;
    }
    g->SetTint(c * colors.colorMultiplier);
}

void Selectable::Awake() {
    // A graphic that was already assigned is kept.
    if (!targetGraphic.Get()) targetGraphic = Ref<Graphic>(gameObject().GetComponent<Graphic>());
}

void Selectable::OnEnable() {
    ApplyState();
}

void Selectable::OnDisable() {
    // Both flags are dropped so that a control disabled in mid-press does not come back pressed or
    // highlighted.
    _pointerDown = _pointerInside = false;
    ApplyState();
}

void Selectable::OnPointerDown(PointerEventData& e) {
    if (e.button != InputButton::Left) return;
    _pointerDown = true;
    ApplyState();
}
void Selectable::OnPointerUp(PointerEventData& e) {
    if (e.button != InputButton::Left) return;
    _pointerDown = false;
    ApplyState();
}
void Selectable::OnPointerEnter(PointerEventData&) {
    _pointerInside = true;
    ApplyState();
}
void Selectable::OnPointerExit(PointerEventData&) {
    _pointerInside = false;
    ApplyState();
}

void Selectable::Reflect(FieldTable<Selectable>& f) {
    f.AddProperty<bool>("interactable", &Selectable::interactable, &Selectable::SetInteractable, true);
    f.Add("transition", &Selectable::transition, Transition::ColorTint);
    f.Add("colors", &Selectable::colors);
    f.Add("targetGraphic", &Selectable::targetGraphic);
}

}  // namespace eng
