#pragma once

#include <string_view>
#include <vector>

#include "engine/input/InputState.h"

namespace eng {

/// What the player is doing this frame: touches, mouse, keys and axes. Read-only; InputState is fed by the
/// back end.
class Input {
public:
    static int touchCount() { return static_cast<int>(InputState::Instance().touches().size()); }
    /// The i-th touch this frame; a default touch (logged) when `index` is out of range.
    static Touch GetTouch(int index);
    static const std::vector<Touch>& touches() { return InputState::Instance().touches(); }

    /// Pixels, origin bottom-left; z is always 0.
    static Vector3 mousePosition() { return Vector3(InputState::Instance().mousePosition(), 0.f); }
    /// A mouse is in use (the desktop front end); headless touch input leaves it off.
    static bool mousePresent() { return InputState::Instance().mousePresent(); }
    static bool GetMouseButton(int button) { return InputState::Instance().KeyHeld(MouseKey(button)); }
    static bool GetMouseButtonDown(int button) { return InputState::Instance().KeyDown(MouseKey(button)); }
    static bool GetMouseButtonUp(int button) { return InputState::Instance().KeyUp(MouseKey(button)); }

    /// "Horizontal", "Vertical" (smoothed keys or a fed stick, -1..1), "Mouse X", "Mouse Y" (motion).
    static float GetAxis(std::string_view name);
    /// Like GetAxis without smoothing: keys give -1, 0 or 1.
    static float GetAxisRaw(std::string_view name);

    static bool GetKey(KeyCode key) { return InputState::Instance().KeyHeld(key); }
    static bool GetKeyDown(KeyCode key) { return InputState::Instance().KeyDown(key); }
    static bool GetKeyUp(KeyCode key) { return InputState::Instance().KeyUp(key); }
    /// Some key or mouse button is held.
    static bool anyKey() { return InputState::Instance().AnyHeld(); }
    /// Some key or mouse button went down this frame.
    static bool anyKeyDown() { return InputState::Instance().AnyDown(); }

private:
    static KeyCode MouseKey(int button) {
        return button >= 0 && button <= 2 ? static_cast<KeyCode>(static_cast<int>(KeyCode::Mouse0) + button)
                                          : KeyCode::None;
    }
};

}  // namespace eng
