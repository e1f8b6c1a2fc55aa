/*
 * Reads touch or mouse input into one pointer state, letting touch win whenever a finger is
 * present.
 */
#include "game/school/PrimaryPointer.h"

#include "engine/input/Input.h"

namespace game {

PrimaryPointer PrimaryPointer::Read() {
    PrimaryPointer p;
    if (eng::Input::touchCount() > 0) {
        eng::Touch t = eng::Input::GetTouch(0);
        // A cancelled touch counts as released, so a drag ends even when the system interrupts it.
        p.held = t.phase != eng::TouchPhase::Ended && t.phase != eng::TouchPhase::Canceled;
        p.down = t.phase == eng::TouchPhase::Began;
        p.up = !p.held;
        p.position = t.position;
        return p;
    }
    if (!eng::Input::mousePresent()) return p;
    p.held = eng::Input::GetMouseButton(0);
    p.down = eng::Input::GetMouseButtonDown(0);
    p.up = eng::Input::GetMouseButtonUp(0);
    eng::Vector3 m = eng::Input::mousePosition();
    p.position = {m.x, m.y};
    return p;
}

}  // namespace game
