#pragma once

#include <optional>
#include <string>

namespace game {

/// Parsing of remote-configuration text. Remote values come from outside, so nothing here throws:
/// a text that does not parse gives nothing and the reader keeps the value in use.
namespace RemoteValue {

/// A whole number, surrounding white space allowed.
std::optional<int> ParseInt(const std::string& text);
/// A finite number, surrounding white space allowed.
std::optional<float> ParseFloat(const std::string& text);
/// The shortest text that reads back as `value`, for a default passed to a remote read.
std::string ToText(float value);
std::string ToText(int value);

/// `text` parsed, or `current` when it does not parse.
inline int IntOr(const std::string& text, int current) {
    return ParseInt(text).value_or(current);
}
inline float FloatOr(const std::string& text, float current) {
    return ParseFloat(text).value_or(current);
}

}  // namespace RemoteValue

}  // namespace game
