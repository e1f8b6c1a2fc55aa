/*
 * Queues fingers, keys and axis pushes, then plays them into the shared InputState, one frame per
 * Tick. Commands that take a path resolve the element to a screen point once, when called, so a
 * finger does not follow an element that moves later. Tick reports a finger as Began, then as
 * Moved or Stationary while it lasts, and finally as Ended, after which its entry is erased. Down
 * and Up are paired by the path text kept with the finger.
 */
#include "engine/ui/PointerSimulator.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/input/InputState.h"
#include "engine/render/Screen.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiGeometry.h"

namespace eng {

namespace {
void SetError(std::string* error, std::string_view before, std::string_view quoted, std::string_view after) {
    if (!error) return;
    error->assign(before).append("\"").append(quoted).append("\"").append(after);
}
}  // namespace

std::optional<Vector2> PointerSimulator::ScreenCentreOf(std::string_view path, std::string* error) const {
    SceneObject* o = _world.Find(path);
    if (!o) {
        SetError(error, "no active object at ", path, "");
        return std::nullopt;
    }
    auto* rt = dynamic_cast<RectTransform*>(&o->transform());
    if (!rt) {
        SetError(error, "", path, " is not a UI element");
        return std::nullopt;
    }
    // Corners 0 and 2 are diagonal opposites, so their mean is the centre even when the element is
    // rotated or its pivot is off centre.
    auto c = rt->GetWorldCorners();
    Vector3 centre = (c[0] + c[2]) * 0.5f;
    return UiGeometry::WorldToScreen(centre, UiGeometry::CameraFor(*o));
}

int PointerSimulator::FreeFingerId() const {
    // Tries ids upward until one is unused: with 0 and 2 taken it returns 1.
    for (int id = 0;; ++id)
        if (std::none_of(_fingers.begin(), _fingers.end(), [&](const Finger& f) { return f.id == id; }))
            return id;
}

void PointerSimulator::AddFinger(Vector2 from, Vector2 to, float seconds, bool held, std::string path) {
    Finger f;
    f.id = FreeFingerId();
    // `last` starts at `from`, so the first movement delta is measured from where the finger went
    // down.
    f.from = f.to = f.last = from;
    f.to = to;
    f.seconds = std::max(seconds, 0.f);
    f.held = held;
    f.path = std::move(path);
    _fingers.push_back(std::move(f));
}

bool PointerSimulator::Press(std::string_view path, std::string* error) {
    auto c = ScreenCentreOf(path, error);
    if (!c) return false;
    AddFinger(*c, *c, 0.f, false);
    return true;
}

bool PointerSimulator::Down(std::string_view path, std::string* error) {
    auto c = ScreenCentreOf(path, error);
    if (!c) return false;
    AddFinger(*c, *c, 0.f, true, std::string(path));
    return true;
}

bool PointerSimulator::Up(std::string_view path, std::string* error) {
    for (Finger& f : _fingers)
        if (f.held && f.path == path) {
            // Only clears the hold; a later Tick sends the Ended touch. If the same path was put
            // down twice, one call releases only the earliest finger still held.
            f.held = false;
            return true;
        }
    SetError(error, "", path, " was not put down");
    return false;
}

void PointerSimulator::Tap(Vector2 p) {
    AddFinger(p, p, 0.f, false);
}
void PointerSimulator::Drag(Vector2 from, Vector2 to, float seconds) {
    AddFinger(from, to, seconds, false);
}

bool PointerSimulator::Hold(std::string_view path, float seconds, std::string* error) {
    auto c = ScreenCentreOf(path, error);
    if (!c) return false;
    AddFinger(*c, *c, seconds, false);
    return true;
}

bool PointerSimulator::Key(std::string_view name, float seconds, std::string* error) {
    auto key = KeyCodeFromName(name);
    if (!key || *key == KeyCode::None) {
        SetError(error, "unknown key ", name, "");
        return false;
    }
    _keys.push_back({*key, std::max(seconds, 0.f)});
    return true;
}

void PointerSimulator::Axis(Vector2 value, float seconds) {
    _axes.push_back({value, std::max(seconds, 0.f)});
}

void PointerSimulator::TouchLook(Vector2 delta, float seconds) {
    // Three quarters across and half way up: (1440, 540) on a 1920 x 1080 screen.
    Vector2 start{Screen::width() * 0.75f, Screen::height() * 0.5f};
    AddFinger(start, start + delta, seconds, false);
}

std::optional<std::string> PointerSimulator::TextOf(std::string_view path) const {
    SceneObject* o = _world.FindIncludingInactive(path);
    if (!o) return std::nullopt;
    Text* t = o->GetComponent<Text>();
    if (!t) t = o->GetComponentInChildren<Text>(true);
    if (!t) return std::nullopt;
    return t->displayText();
}

std::optional<bool> PointerSimulator::ActiveOf(std::string_view path) const {
    SceneObject* o = _world.FindIncludingInactive(path);
    if (!o) return std::nullopt;
    return o->activeInHierarchy();
}

void PointerSimulator::Tick(float dt) {
    InputState& in = InputState::Instance();
    std::vector<Touch> touches;
    for (Finger& f : _fingers) {
        Touch t;
        t.fingerId = f.id;
        t.tapCount = 1;
        // The first Tick only puts the finger down and does not count dt, so even a zero-second
        // tap has Began and Ended in separate frames.
        if (!f.began) {
            f.began = true;
            t.position = f.from;
            t.phase = TouchPhase::Began;
        } else {
            f.elapsed += dt;
            // The finger must have been reported at its end point before it may lift. A 100 pixel
            // drag over 0.1 s with 0.05 s frames gives Began at 0, Moved to 50, Moved to 100, then
            // Ended at 100.
            if (!f.held && f.elapsed >= f.seconds && f.last == f.to) {
                t.position = f.to;
                t.phase = TouchPhase::Ended;
            } else {
                float k = f.seconds > 0.f ? std::min(1.f, f.elapsed / f.seconds) : 1.f;
                // The last step lands on the end point itself: from + (to - from) need not equal it in
                // floats, and a finger that never reaches it never lifts.
                Vector2 p = k >= 1.f ? f.to : f.from + (f.to - f.from) * k;
                t.position = p;
                t.deltaPosition = p - f.last;
                t.phase = p == f.last ? TouchPhase::Stationary : TouchPhase::Moved;
                f.last = p;
            }
        }
        touches.push_back(t);
    }
    // Matching by id is enough because no two queued fingers share one; once erased, the id is
    // free for the next finger.
    std::erase_if(_fingers, [&](const Finger& f) {
        return std::any_of(touches.begin(), touches.end(), [&](const Touch& t) {
            return t.fingerId == f.id && t.phase == TouchPhase::Ended;
        });
    });
    // Leave touches alone when nothing simulated is, or was, on the screen: the back end may feed them.
    if (!touches.empty() || _touchesFed) in.SetTouches(touches);
    // Remembers that touches were sent, so the Tick after the last Ended sends one empty list to
    // clear them and later Ticks send nothing.
    _touchesFed = !touches.empty();

    for (KeyAction& k : _keys) {
        if (!k.started) {
            k.started = true;
            in.SetKey(k.key, true);
            continue;
        }
        k.elapsed += dt;
        if (k.elapsed >= k.seconds) in.SetKey(k.key, false);
    }
    // The elapsed > 0 test keeps a zero-second key queued on the Tick that presses it; otherwise
    // it would be erased before any Tick released it.
    std::erase_if(_keys,
                  [](const KeyAction& k) { return k.started && k.elapsed >= k.seconds && k.elapsed > 0.f; });

    for (AxisAction& a : _axes) {
        in.SetAxis("Horizontal", a.value.x);
        in.SetAxis("Vertical", a.value.y);
        // Time is counted after the values are written, so a push of zero seconds still acts for
        // one frame.
        a.elapsed += dt;
    }
    std::erase_if(_axes, [](const AxisAction& a) { return a.elapsed >= a.seconds; });
}

void PointerSimulator::Reset() {
    // Started keys must be released before the list is cleared, as their entries are what would
    // have released them. _touchesFed is left alone, so if touches were fed, the next Tick sends
    // an empty list when no new finger is queued.
    for (const KeyAction& k : _keys)
        if (k.started) InputState::Instance().SetKey(k.key, false);
    _fingers.clear();
    _keys.clear();
    _axes.clear();
}

}  // namespace eng
