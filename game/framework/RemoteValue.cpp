/*
 * Turns text into numbers and back. Both parsers trim the text first and then accept it only if
 * the whole remainder is one number.
 */
#include "game/framework/RemoteValue.h"

#include <charconv>
#include <cmath>
#include <string_view>

namespace game::RemoteValue {

namespace {

// The number's text without surrounding white space or a leading plus, which from_chars refuses.
std::string_view NumberText(const std::string& text) {
    const char* space = " \t\r\n\f\v";
    size_t first = text.find_first_not_of(space);
    if (first == std::string::npos) return {};
    // For " +12 " this takes the three characters "+12", and the next line leaves "12". The view
    // points into `text`, which must outlive it.
    std::string_view t(text.data() + first, text.find_last_not_of(space) - first + 1);
    if (t[0] == '+') t.remove_prefix(1);
    return t;
}

}  // namespace

std::optional<int> ParseInt(const std::string& text) {
    std::string_view t = NumberText(text);
    int value = 0;
    auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), value);
    // The end check refuses trailing characters, as in "12px", and `ec` refuses a number too large
    // for int.
    if (t.empty() || ec != std::errc{} || end != t.data() + t.size()) return std::nullopt;
    return value;
}

std::optional<float> ParseFloat(const std::string& text) {
    std::string_view t = NumberText(text);
    float value = 0.f;
    auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), value);
    // from_chars also reads "inf" and "nan", so the finite check is needed on top.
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
