#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/input/KeyCode.h"

namespace eng {

class World;

/// Plays a player's touches, keys and stick for tests and scenario scripts. Commands queue actions that
/// run over frames; Tick feeds one frame of them into InputState (call it between BeginFrame and Commit).
/// Touches use finger ids from 0, the lowest free one first. Positions are screen pixels, origin bottom-left.
class PointerSimulator {
public:
    explicit PointerSimulator(World& world) : _world(world) {}

    /// Finger down on the centre of the UI element at `path`, up on the next frame. False (with `error`)
    /// when no active UI element is there.
    bool Press(std::string_view path, std::string* error = nullptr);
    /// Finger down on the element's centre, held until Up(path).
    bool Down(std::string_view path, std::string* error = nullptr);
    /// Lifts the finger Down(path) put down.
    bool Up(std::string_view path, std::string* error = nullptr);
    /// Finger down at a point, up on the next frame.
    void Tap(Vector2 position);
    /// Finger down at `from`, moving evenly to `to` over `seconds`, then up.
    void Drag(Vector2 from, Vector2 to, float seconds);
    /// Finger held still on the element's centre for `seconds`, then up.
    bool Hold(std::string_view path, float seconds, std::string* error = nullptr);
    /// Key held for `seconds` (0: down one frame, up the next). False for an unknown key name.
    bool Key(std::string_view name, float seconds = 0.f, std::string* error = nullptr);
    /// "Horizontal" and "Vertical" held at x and y for `seconds`.
    void Axis(Vector2 value, float seconds);
    /// A finger on the right half of the screen moving by `delta` pixels over `seconds` (camera look).
    void TouchLook(Vector2 delta, float seconds);

    /// The text a player reads on the element at `path` (its Text, or the first in its children).
    std::optional<std::string> TextOf(std::string_view path) const;
    /// Whether the object at `path` is active in the hierarchy; empty when there is no such object.
    std::optional<bool> ActiveOf(std::string_view path) const;
    /// Screen position of the centre of the UI element at `path`.
    std::optional<Vector2> ScreenCentreOf(std::string_view path, std::string* error = nullptr) const;

    /// Feeds this frame's part of every running action.
    void Tick(float deltaSeconds);
    /// Some action is still running.
    bool busy() const { return !_fingers.empty() || !_keys.empty() || !_axes.empty(); }
    /// Drops every action (fingers vanish; the event system cancels them).
    void Reset();

private:
    struct Finger {
        int id = 0;
        Vector2 from{0.f}, to{0.f}, last{0.f};
        float seconds = 0.f;
        float elapsed = 0.f;
        bool began = false;
        /// Held until released by Up.
        bool held = false;
        std::string path;
    };
    struct KeyAction {
        KeyCode key;
        float seconds;
        float elapsed = 0.f;
        bool started = false;
    };
    struct AxisAction {
        Vector2 value;
        float seconds;
        float elapsed = 0.f;
    };
    int FreeFingerId() const;
    void AddFinger(Vector2 from, Vector2 to, float seconds, bool held, std::string path = {});

    World& _world;
    std::vector<Finger> _fingers;
    std::vector<KeyAction> _keys;
    std::vector<AxisAction> _axes;
    bool _touchesFed = false;
};

}  // namespace eng
