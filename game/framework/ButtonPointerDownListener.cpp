/*
 * Passes a pointer press straight on to the onPointerDown event, dropping the pointer data.
 */
#include "game/framework/ButtonPointerDownListener.h"

namespace game {

void ButtonPointerDownListener::OnPointerDown(eng::PointerEventData& /*e*/) {
    onPointerDown.Invoke();
}

}  // namespace game
