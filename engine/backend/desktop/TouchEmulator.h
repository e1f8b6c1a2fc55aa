#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "engine/input/Touch.h"

namespace eng::desktop {

/// Turns a mouse into fingers: the left button is finger 0 (Ctrl + left is finger 1, a second finger),
/// and touch-look (right button held, or toggled) is finger 2 on the right half of the screen, moved by
/// mouse motion. Positions are pixels from the bottom-left. Knows nothing of SDL so it can be tested.
class TouchEmulator {
public:
    static constexpr int kPointerFinger = 0;
    static constexpr int kSecondFinger = 1;
    static constexpr int kLookFinger = 2;

    void SetScreen(int width, int height);
    void LeftButton(bool down, Vector2 position, bool ctrl);
    /// Motion of the mouse: its new position and how far it moved (y up).
    void MouseMoved(Vector2 position, Vector2 delta);
    void SetLookHeld(bool held);
    void ToggleLook() { _lookToggled = !_lookToggled; }
    bool looking() const { return _lookHeld || _lookToggled; }
    /// Lets go of every finger (focus lost): each ends on the next frame.
    void ReleaseAll();

    /// The touches of the frame that just ended, with their phases; advances each finger's life.
    std::vector<Touch> Frame();

private:
    struct Finger {
        bool down = false;      // physically held now
        bool pressed = false;   // went down since the last frame (a press shorter than a frame still begins)
        bool reported = false;  // a touch is alive in Input
        Vector2 position{0.f};
        Vector2 delta{0.f};
    };
    Vector2 LookHome() const { return {_width * 0.75f, _height * 0.5f}; }
    Vector2 ClampToLookArea(Vector2 p) const;

    Finger _fingers[3];
    int _leftFinger = -1;
    bool _lookHeld = false, _lookToggled = false;
    float _width = 540.f, _height = 960.f;
};

}  // namespace eng::desktop
