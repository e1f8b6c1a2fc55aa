#pragma once

#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace eng {

/// A press-and-release control. onClick fires on release inside it; onPointerDown fires on the press, for
/// HUD buttons that must answer at once.
class Button : public Selectable, public IPointerClickHandler {
public:
    UiEvent<> onClick;
    UiEvent<> onPointerDown;

    /// Clicks it as a player would (no-op when inactive or not interactable).
    void Press();

    void OnPointerClick(PointerEventData& e) override;
    void OnPointerDown(PointerEventData& e) override;
};

}  // namespace eng
