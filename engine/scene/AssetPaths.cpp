#include "engine/scene/AssetPaths.h"

#include <fstream>
#include <sstream>

namespace eng {

const std::filesystem::path& Assets::Root() {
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
    auto rel = std::filesystem::relative(file, Root().parent_path(), ec);
    if (ec || rel.empty() || rel.native().rfind("..", 0) == 0) return file.string();
    return rel.string();
}

std::optional<nlohmann::json> Assets::ReadJson(const std::filesystem::path& file, std::string& error) {
    std::ifstream in(file);
    if (!in) {
        error = DisplayName(file) + ": cannot open the file";
        return std::nullopt;
    }
    std::stringstream ss;
    ss << in.rdbuf();
    try {
        return nlohmann::json::parse(ss.str());
    } catch (const nlohmann::json::parse_error& e) {
        error = DisplayName(file) + ": invalid JSON: " + e.what();
        return std::nullopt;
    }
}

}  // namespace eng
