#pragma once

#include <filesystem>
#include <string>

namespace eng {

/// The game's folder for everything it writes: $XDG_DATA_HOME/<game id>/ unless moved by
/// --data-dir or GAME_DATA_DIR.
class DataFolder {
public:
    static constexpr const char* kGameId = "homeday";
    /// Picks the folder: `overridePath` if given, else GAME_DATA_DIR, else the XDG default; creates it.
    static bool Init(const std::string& overridePath = {});
    static const std::filesystem::path& Path();
    /// A file directly in the data folder.
    static std::filesystem::path File(const std::string& name) { return Path() / name; }
    /// The default location, ignoring overrides.
    static std::filesystem::path DefaultPath();
    /// Tests and tools: use this folder (created if missing).
    static void Set(const std::filesystem::path& path);

private:
    static inline std::filesystem::path s_path;
};

}  // namespace eng
