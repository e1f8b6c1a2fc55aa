/*
 * Reads the list of scenes from build.json on first use and keeps it, a scene's build index being
 * its position there; the lazy path logs errors, while an explicit reload returns them.
 */
#include "engine/scene/BuildSettings.h"

#include "engine/core/Log.h"
#include "engine/scene/AssetPaths.h"

namespace eng {

std::vector<std::string> BuildSettings::Reload() {
    std::vector<std::string> errors;
    s_scenes.clear();
    // Set before parsing, so a missing or malformed file is reported once and not read again on
    // each lookup.
    s_loaded = true;
    auto file = Assets::Path("scenes/build.json");
    std::string err;
    auto json = Assets::ReadJson(file, err);
    if (!json) {
        errors.push_back(err);
        return errors;
    }
    std::string display = Assets::DisplayName(file);
    if (!json->is_object() || !json->contains("scenes") || !(*json)["scenes"].is_array()) {
        errors.push_back(display + ": scenes: expected a list");
        return errors;
    }
    const auto& list = (*json)["scenes"];
    // With no scenes there is nothing to start, which the game could only report by failing late.
    if (list.empty()) errors.push_back(display + ": scenes: the build list is empty");
    for (size_t i = 0; i < list.size(); ++i) {
        const auto& e = list[i];
        if (!e.is_object() || !e.contains("name") || !e["name"].is_string() || !e.contains("path") ||
            !e["path"].is_string()) {
            errors.push_back(display + ": scenes[" + std::to_string(i) + "]: expected {\"name\", \"path\"}");
            // A bad entry keeps its slot as a blank, so later indices do not shift: if entry 1 of
            // three is bad, the last is still scene 2.
            s_scenes.push_back({});
            continue;
        }
        s_scenes.push_back({e["name"].get<std::string>(), e["path"].get<std::string>()});
    }
    return errors;
}

const std::vector<BuildSettings::Entry>& BuildSettings::Scenes() {
    if (!s_loaded)
        for (auto& e : Reload())
            Log::Error("{}", e);
    return s_scenes;
}

const BuildSettings::Entry* BuildSettings::Scene(int buildIndex) {
    const auto& s = Scenes();
    // An empty path marks such a blank slot. The pointer returned below aims into s_scenes, so a
    // reload invalidates it.
    if (buildIndex < 0 || buildIndex >= static_cast<int>(s.size()) || s[buildIndex].path.empty())
        return nullptr;
    return &s[buildIndex];
}

}  // namespace eng
