#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace eng {

/// Where the game's content lives (assets/): scenes, resources (templates), data assets, audio, sprites.
class Assets {
public:
    static const std::filesystem::path& Root();
    static void SetRoot(const std::filesystem::path& root);
    static std::filesystem::path Path(const std::string& relative) { return Root() / relative; }
    /// Parses a JSON file; on failure returns nothing and sets `error` to "<file>: <reason>".
    static std::optional<nlohmann::json> ReadJson(const std::filesystem::path& file, std::string& error);
    /// The file name relative to the assets root when it lies inside it, for messages.
    static std::string DisplayName(const std::filesystem::path& file);

private:
    static inline std::filesystem::path s_root;
};

}  // namespace eng
