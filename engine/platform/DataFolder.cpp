/*
 * Settles one directory for the whole process and keeps it in a static path that later lookups
 * share. Init or Set fills that path, and Path runs Init itself when it is still empty, so an
 * override has to be applied before anything asks for a file.
 */
#include "engine/platform/DataFolder.h"

#include <cstdlib>

#include "engine/core/Log.h"

namespace eng {

std::filesystem::path DataFolder::DefaultPath() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        return std::filesystem::path(xdg) / kGameId;
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local" / "share" / kGameId;
    return std::filesystem::temp_directory_path() / kGameId;
}

bool DataFolder::Init(const std::string& overridePath) {
    std::filesystem::path p;
    if (!overridePath.empty())
        p = overridePath;
    else if (const char* env = std::getenv("GAME_DATA_DIR"); env && *env)
        p = env;
    else
        p = DefaultPath();
    std::error_code ec;
    std::filesystem::create_directories(p, ec);
    // On failure the stored path keeps its earlier value.
    if (ec) {
        Log::Error("Can't create the data folder {}: {}", p.string(), ec.message());
        return false;
    }
    // Made absolute so a later change of working directory can't move a relative override.
    s_path = std::filesystem::absolute(p);
    return true;
}

const std::filesystem::path& DataFolder::Path() {
    if (s_path.empty()) Init();
    return s_path;
}

void DataFolder::Set(const std::filesystem::path& path) {
    std::error_code ec;
    std::filesystem::create_directories(path, ec);
    s_path = path;
}

}  // namespace eng
