#pragma once

#include <bitset>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/KeyCode.h"
#include "engine/input/Touch.h"

namespace eng {

/// What the player does this frame. The back end (or the headless simulator) feeds it once per frame:
/// BeginFrame, then the Set calls, then Commit. Input reads it.
class InputState {
public:
    static InputState& Instance();

    /// Back to nothing held and no touches (a new world, a new test).
    void Reset();
    /// Starts a frame that lasted `deltaSeconds`: last frame's down/up flags, fed axes and mouse motion
    /// expire.
    void BeginFrame(float deltaSeconds);
    /// Finishes feeding: keyboard axes move toward their keys.
    void Commit();

    void SetKey(KeyCode key, bool held);
    /// Pressed and released within this frame (a key event shorter than a frame).
    void TapKey(KeyCode key);
    /// Buttons 0 (left), 1 (right), 2 (middle); also readable as KeyCode::Mouse0..2.
    void SetMouseButton(int button, bool held);
    void SetMousePosition(Vector2 pixels);
    /// Relative mouse motion in pixels this frame ("Mouse X" / "Mouse Y").
    void AddMouseDelta(Vector2 pixels);
    /// Every finger on the screen this frame, with phases as the device reports them.
    void SetTouches(std::vector<Touch> touches);
    /// An analogue value for a named axis this frame (a virtual stick); overrides its keys.
    void SetAxis(std::string_view name, float value);

    // Reading (Input wraps these).
    const std::vector<Touch>& touches() const { return _touches; }
    Vector2 mousePosition() const { return _mousePosition; }
    /// A mouse has been fed since the last Reset.
    bool mousePresent() const { return _mousePresent; }
    bool KeyHeld(KeyCode k) const { return Bit(_held, k); }
    bool KeyDown(KeyCode k) const { return Bit(_down, k); }
    bool KeyUp(KeyCode k) const { return Bit(_up, k); }
    bool AnyHeld() const { return _held.any(); }
    bool AnyDown() const { return _down.any(); }
    /// Smoothed (keys) or fed value of an axis; `known` false for a name that is not an axis.
    float Axis(std::string_view name, bool raw, bool& known) const;

private:
    static constexpr size_t kKeys = 512;
    struct KeyAxis {
        float value = 0.f;
        KeyCode negative[2];
        KeyCode positive[2];
    };
    static bool Bit(const std::bitset<kKeys>& b, KeyCode k) {
        auto i = static_cast<size_t>(k);
        return i < kKeys && b.test(i);
    }
    float RawOf(const KeyAxis& a) const;

    std::bitset<kKeys> _held, _down, _up;
    std::vector<Touch> _touches;
    Vector2 _mousePosition{0.f};
    Vector2 _mouseDelta{0.f};
    std::map<std::string, float, std::less<>> _fed;
    KeyAxis _horizontal{0.f, {KeyCode::A, KeyCode::LeftArrow}, {KeyCode::D, KeyCode::RightArrow}};
    KeyAxis _vertical{0.f, {KeyCode::S, KeyCode::DownArrow}, {KeyCode::W, KeyCode::UpArrow}};
    float _deltaSeconds = 0.f;
    bool _mousePresent = false;
};

}  // namespace eng
