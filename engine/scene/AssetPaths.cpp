/*
 * Holds the process-wide content root and resolves, reads and names files against it.
 */
#include "engine/scene/AssetPaths.h"

#include "engine/core/JsonLimits.h"

namespace eng {

const std::filesystem::path& Assets::Root() {
    // Empty means unset, so setting an empty root brings the default back.
    if (s_root.empty()) {
#ifdef HOMEDAY_ASSETS_DIR
        s_root = HOMEDAY_ASSETS_DIR;
#else
        s_root = "assets";
#endif
    }
    return s_root;
}

void Assets::SetRoot(const std::filesystem::path& root) {
    s_root = root;
}

std::string Assets::DisplayName(const std::filesystem::path& file) {
    std::error_code ec;
    // Relative to the root's parent, so the root folder's name stays in messages:
    // /game/assets/data/a.json shows as assets/data/a.json.
    auto rel = std::filesystem::relative(file, Root().parent_path(), ec);
    if (ec || rel.empty() || rel.native().rfind("..", 0) == 0) return file.string();
    return rel.string();
}

std::optional<nlohmann::json> Assets::ReadJson(const std::filesystem::path& file, std::string& error) {
    return ReadJsonFile(file, DisplayName(file), error);
}

}  // namespace eng
