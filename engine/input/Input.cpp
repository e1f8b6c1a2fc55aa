#include "engine/input/Input.h"

#include <set>
#include <string>

#include "engine/core/Log.h"

namespace eng {

Touch Input::GetTouch(int index) {
    const auto& t = InputState::Instance().touches();
    if (index < 0 || index >= static_cast<int>(t.size())) {
        Log::Error("Input.GetTouch: index {} out of range (touchCount {})", index, t.size());
        return {};
    }
    return t[static_cast<size_t>(index)];
}

namespace {
float ReadAxis(std::string_view name, bool raw) {
    bool known = false;
    float v = InputState::Instance().Axis(name, raw, known);
    if (!known) {
        // Once per name: a wrong axis name is a content mistake, not something to flood the log with.
        static std::set<std::string, std::less<>> reported;
        if (reported.insert(std::string(name)).second) Log::Error("Input: unknown axis \"{}\"", name);
    }
    return v;
}
}  // namespace

float Input::GetAxis(std::string_view name) {
    return ReadAxis(name, false);
}
float Input::GetAxisRaw(std::string_view name) {
    return ReadAxis(name, true);
}

}  // namespace eng
