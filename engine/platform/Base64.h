#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace eng::base64 {

std::string Encode(const std::vector<uint8_t>& bytes);
std::string Encode(std::string_view text);
/// Standard alphabet with padding; white space is skipped; empty for malformed input.
std::optional<std::vector<uint8_t>> Decode(std::string_view text);

}  // namespace eng::base64
