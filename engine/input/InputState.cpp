/*
 * Holds one shared record of keys, pointer, touches and axes, and turns held keys into smoothed
 * axis values. Held keys, touches and the pointer position last until fed again or reset, while
 * down and up flags, mouse motion and fed axes last one frame. Commit must follow BeginFrame and
 * the key setters, because it reads the stored frame time and the held keys.
 */
#include "engine/input/InputState.h"

#include <cmath>

namespace eng {

namespace {
// How fast keyboard axes rise toward a held key and fall back when released, in units per second.
constexpr float kSensitivity = 3.f;
constexpr float kGravity = 3.f;
// Mouse motion in pixels to "Mouse X"/"Mouse Y" units.
constexpr float kMouseSensitivity = 0.1f;
}  // namespace

InputState& InputState::Instance() {
    static InputState s;
    return s;
}

void InputState::Reset() {
    // Assigning over the object keeps its address, so references from Instance stay valid.
    InputState fresh;
    *this = fresh;
}

void InputState::BeginFrame(float deltaSeconds) {
    _deltaSeconds = deltaSeconds < 0.f ? 0.f : deltaSeconds;
    _down.reset();
    _up.reset();
    _fed.clear();
    _mouseDelta = Vector2{0.f};
}

void InputState::SetKey(KeyCode key, bool held) {
    auto i = static_cast<size_t>(key);
    if (i == 0 || i >= kKeys) return;
    // Edges come from comparing with the held state, so feeding the same state again raises no
    // flag.
    if (held && !_held.test(i)) _down.set(i);
    if (!held && _held.test(i)) _up.set(i);
    _held.set(i, held);
}

void InputState::TapKey(KeyCode key) {
    auto i = static_cast<size_t>(key);
    if (i == 0 || i >= kKeys) return;
    // Both edges show in one frame, though the key does not end up held.
    _down.set(i);
    _up.set(i);
    _held.reset(i);
}

void InputState::SetMouseButton(int button, bool held) {
    if (button < 0 || button > 2) return;
    _mousePresent = true;
    SetKey(static_cast<KeyCode>(static_cast<int>(KeyCode::Mouse0) + button), held);
}

void InputState::SetMousePosition(Vector2 pixels) {
    _mousePosition = pixels;
    _mousePresent = true;
}
void InputState::AddMouseDelta(Vector2 pixels) {
    _mouseDelta += pixels;
    _mousePresent = true;
}
void InputState::SetTouches(std::vector<Touch> touches) {
    _touches = std::move(touches);
}
void InputState::SetAxis(std::string_view name, float value) {
    _fed[std::string(name)] = value;
}

float InputState::RawOf(const KeyAxis& a) const {
    float v = 0.f;
    // Opposite keys cancel to 0.
    if (KeyHeld(a.negative[0]) || KeyHeld(a.negative[1])) v -= 1.f;
    if (KeyHeld(a.positive[0]) || KeyHeld(a.positive[1])) v += 1.f;
    return v;
}

void InputState::Commit() {
    for (KeyAxis* a : {&_horizontal, &_vertical}) {
        float raw = RawOf(*a);
        // Reversing snaps through zero, so a change of direction answers at once.
        if (raw != 0.f && a->value != 0.f && (raw > 0.f) != (a->value > 0.f)) a->value = 0.f;
        float rate = raw == 0.f ? kGravity : kSensitivity;
        float step = rate * _deltaSeconds;
        // Landing exactly on the target avoids overshoot: with 0.1 s frames the step is 0.3, so a
        // held key reads 0.3, 0.6, 0.9, then 1.
        if (std::fabs(raw - a->value) <= step)
            a->value = raw;
        else
            a->value += raw > a->value ? step : -step;
    }
}

float InputState::Axis(std::string_view name, bool raw, bool& known) const {
    known = true;
    const KeyAxis* keys = name == "Horizontal" ? &_horizontal : name == "Vertical" ? &_vertical : nullptr;
    // Checked first, so a fed value beats keys and mouse, skips smoothing, and makes any name
    // known for this frame.
    if (auto it = _fed.find(name); it != _fed.end()) return it->second;
    if (keys) return raw ? RawOf(*keys) : keys->value;
    if (name == "Mouse X") return _mouseDelta.x * kMouseSensitivity;
    if (name == "Mouse Y") return _mouseDelta.y * kMouseSensitivity;
    known = false;
    return 0.f;
}

}  // namespace eng
