#include "engine/core/JsonLimits.h"

#include <fstream>
#include <sstream>

namespace eng {

namespace {
struct OverLimit {
    std::string what;
};
}  // namespace

std::optional<nlohmann::json> ParseJson(std::string_view text, std::string& error, const JsonLimits& limits) {
    using Event = nlohmann::json::parse_event_t;
    if (text.size() > limits.maxBytes) {
        error = "larger than " + std::to_string(limits.maxBytes) + " bytes";
        return std::nullopt;
    }
    // Checked while parsing, so a deep or wide document is refused before it is built whole.
    auto check = [&limits](int depth, Event event, nlohmann::json& parsed) {
        if ((event == Event::object_start || event == Event::array_start) && depth >= limits.maxDepth)
            throw OverLimit{"nested deeper than " + std::to_string(limits.maxDepth) + " levels"};
        if ((event == Event::key || event == Event::value) && parsed.is_string() &&
            parsed.get_ref<const std::string&>().size() > limits.maxString)
            throw OverLimit{"a string longer than " + std::to_string(limits.maxString) + " bytes"};
        if ((event == Event::object_end || event == Event::array_end) && parsed.size() > limits.maxEntries)
            throw OverLimit{"a list or object of more than " + std::to_string(limits.maxEntries) +
                            " entries"};
        return true;
    };
    try {
        return nlohmann::json::parse(text.begin(), text.end(), check);
    } catch (const OverLimit& e) {
        error = e.what;
    } catch (const nlohmann::json::exception& e) {
        // Number overflow (1e400) is not a parse error to the library, but it is one to us.
        error = std::string("invalid JSON: ") + e.what();
    }
    return std::nullopt;
}

std::optional<nlohmann::json> ReadJsonFile(const std::filesystem::path& file, const std::string& displayName,
                                           std::string& error, const JsonLimits& limits) {
    std::error_code ec;
    if (std::filesystem::is_directory(file, ec)) {
        error = displayName + ": is a folder, not a file";
        return std::nullopt;
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = displayName + ": cannot open the file";
        return std::nullopt;
    }
    auto size = std::filesystem::file_size(file, ec);
    if (!ec && size > limits.maxBytes) {
        error = displayName + ": larger than " + std::to_string(limits.maxBytes) + " bytes";
        return std::nullopt;
    }
    // A pipe or a growing file has no trustworthy size: read one byte past the cap at most.
    std::string text((ec ? limits.maxBytes : static_cast<size_t>(size)) + 1, '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    text.resize(static_cast<size_t>(in.gcount()));
    std::string why;
    auto json = ParseJson(text, why, limits);
    if (!json) error = displayName + ": " + why;
    return json;
}

}  // namespace eng
