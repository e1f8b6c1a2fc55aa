#include "game/framework/RemoteValue.h"

#include <charconv>
#include <cmath>

#include "game/services/CommonUtils.h"

namespace game::RemoteValue {

std::optional<int> ParseInt(const std::string& text) {
    std::string t = CommonUtils::TrimString(text);
    if (!t.empty() && t[0] == '+') t.erase(0, 1);
    int value = 0;
    auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), value);
    if (t.empty() || ec != std::errc{} || end != t.data() + t.size()) return std::nullopt;
    return value;
}

std::optional<float> ParseFloat(const std::string& text) {
    std::string t = CommonUtils::TrimString(text);
    if (!t.empty() && t[0] == '+') t.erase(0, 1);
    float value = 0.f;
    auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), value);
    if (t.empty() || ec != std::errc{} || end != t.data() + t.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::string ToText(float value) {
    char buffer[32];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return ec == std::errc{} ? std::string(buffer, end) : std::string("0");
}

std::string ToText(int value) {
    return std::to_string(value);
}

}  // namespace game::RemoteValue
