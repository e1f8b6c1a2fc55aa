/*
 * Turns eased progress into text and hands it to a setter, skipping updates that would repeat the
 * last output. What was last shown sits in shared pointers inside the apply function, so it
 * survives between updates. A replay keeps it too, because no capture step resets it.
 */
#include "engine/time/tween/TextTweens.h"

#include <cmath>
#include <memory>
#include <vector>

namespace eng {

TweenHandle DOCounter(std::function<void(std::string)> setter, int from, int to, float duration,
                      std::function<std::string(int)> format, const Object* target) {
    auto shown = std::make_shared<long long>(0);
    // Lets a count whose first number is 0 through, since shown also starts at 0.
    auto first = std::make_shared<bool>(true);
    return Tween::Custom(
        {},
        [setter = std::move(setter), format = std::move(format), shown, first, from, to](float e, float) {
            auto v = static_cast<int>(std::lround(from + (static_cast<double>(to) - from) * e));
            // The text only changes when the number does.
            if (!*first && *shown == v) return;
            *first = false;
            *shown = v;
            setter(format ? format(v) : std::to_string(v));
        },
        duration, target);
}

TweenHandle DOText(std::function<void(std::string)> setter, std::string text, float duration,
                   const Object* target) {
    // Byte offsets where each character ends, so a cut never splits a multi-byte sequence.
    auto ends = std::make_shared<std::vector<size_t>>();
    // For "aé" the bytes are 61 C3 A9, so the ends are 1 and 3.
    for (size_t i = 0; i < text.size(); ++i)
        if (i + 1 == text.size() || (static_cast<unsigned char>(text[i + 1]) & 0xC0) != 0x80)
            ends->push_back(i + 1);
    auto shown = std::make_shared<int>(-1);
    return Tween::Custom(
        {},
        [setter = std::move(setter), text = std::move(text), ends, shown](float e, float) {
            int n = static_cast<int>(ends->size());
            // The small bias lets a product such as 2.99999 count as 3. Empty text gives n = 0 and
            // one empty string.
            int count = std::clamp(static_cast<int>(std::floor(e * n + 1e-4f)), 0, n);
            if (count == *shown) return;
            *shown = count;
            setter(count == 0 ? std::string() : text.substr(0, (*ends)[count - 1]));
        },
        duration, target);
}

}  // namespace eng
