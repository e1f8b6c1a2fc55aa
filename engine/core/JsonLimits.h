#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace eng {

/// Caps on what one JSON text may hold; far above any shipped file, low enough that a hostile one
/// cannot exhaust memory or the stack.
struct JsonLimits {
    size_t maxBytes = 4u << 20;
    int maxDepth = 64;
    size_t maxString = 1u << 20;
    size_t maxEntries = 100000;
};

/// Parses `text` within `limits`; on failure returns nothing and sets `error` to the reason (which names
/// the limit when one was passed).
std::optional<nlohmann::json> ParseJson(std::string_view text, std::string& error,
                                        const JsonLimits& limits = {});
/// Reads and parses a file within `limits`; the error names the file.
std::optional<nlohmann::json> ReadJsonFile(const std::filesystem::path& file, const std::string& displayName,
                                           std::string& error, const JsonLimits& limits = {});

}  // namespace eng
