/*
 * Keeps three emulated fingers whose state mouse events change between frames, and turns that
 * state into touches once per frame. The event methods only set flags, move positions and add up
 * motion; Frame then compares each finger's flags with whether a touch is already reported, picks
 * the phase and clears the motion it has used.
 */
#include "engine/backend/desktop/TouchEmulator.h"

#include <algorithm>

namespace eng::desktop {

void TouchEmulator::SetScreen(int width, int height) {
    _width = static_cast<float>(std::max(width, 1));
    _height = static_cast<float>(std::max(height, 1));
}

void TouchEmulator::LeftButton(bool down, Vector2 position, bool ctrl) {
    if (down) {
        // A press while a finger is already down is ignored. The finger chosen here is remembered,
        // so letting go of Ctrl before the button still lifts the right one.
        if (_leftFinger >= 0) return;
        _leftFinger = ctrl ? kSecondFinger : kPointerFinger;
        Finger& f = _fingers[_leftFinger];
        f.down = true;
        // Outlives a release before the next Frame: a quick click gives Began there and Ended one
        // frame later.
        f.pressed = true;
        f.position = position;
        return;
    }
    if (_leftFinger < 0) return;
    _fingers[_leftFinger].down = false;
    _leftFinger = -1;
}

void TouchEmulator::MouseMoved(Vector2 position, Vector2 delta) {
    if (_leftFinger >= 0) {
        Finger& f = _fingers[_leftFinger];
        // Several moves in one frame add up: 100 to 104 to 110 gives a delta of 10.
        f.delta += position - f.position;
        f.position = position;
    }
    Finger& look = _fingers[kLookFinger];
    if (looking() && look.down) {
        look.delta += delta;
        // The finger stays on the look half, while its delta keeps the full motion.
        look.position = ClampToLookArea(look.position + delta);
    }
}

// On a 540 x 960 screen x stays within 270 to 539 and y within 0 to 959.
Vector2 TouchEmulator::ClampToLookArea(Vector2 p) const {
    return {std::clamp(p.x, _width * 0.5f, _width - 1.f), std::clamp(p.y, 0.f, _height - 1.f)};
}

void TouchEmulator::SetLookHeld(bool held) {
    _lookHeld = held;
}

void TouchEmulator::ReleaseAll() {
    for (Finger& f : _fingers)
        f.down = false;
    _leftFinger = -1;
    _lookHeld = _lookToggled = false;
}

std::vector<Touch> TouchEmulator::Frame() {
    // Look is a state, not an event: the finger follows it.
    Finger& look = _fingers[kLookFinger];
    if (looking() && !look.down) {
        look.down = look.pressed = true;
        look.position = LookHome();
        look.delta = Vector2{0.f};
    } else if (!looking()) {
        look.down = false;
    }

    std::vector<Touch> out;
    for (int id = 0; id < 3; ++id) {
        Finger& f = _fingers[id];
        Touch t;
        t.fingerId = id;
        t.position = f.position;
        if (!f.reported && (f.down || f.pressed)) {
            t.phase = TouchPhase::Began;
            t.deltaPosition = Vector2{0.f};
            f.reported = true;
        } else if (f.reported && (!f.down || f.pressed)) {
            // Released, or released and pressed again within one frame: this touch ends first.
            t.phase = TouchPhase::Ended;
            t.deltaPosition = f.delta;
            f.reported = false;
            f.delta = Vector2{0.f};
            out.push_back(t);
            // The pressed flag is left set here, so a finger pressed again within the frame begins
            // its new touch on the next call.
            continue;
        } else if (f.reported) {
            t.deltaPosition = f.delta;
            t.phase = f.delta == Vector2{0.f} ? TouchPhase::Stationary : TouchPhase::Moved;
        } else {
            continue;
        }
        f.pressed = false;
        f.delta = Vector2{0.f};
        out.push_back(t);
    }
    return out;
}

}  // namespace eng::desktop
