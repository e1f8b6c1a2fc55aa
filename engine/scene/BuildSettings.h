#pragma once

#include <string>
#include <vector>

namespace eng {

/// The scenes by build index, from assets/scenes/build.json: {"scenes": [{"name": ..., "path": ...}]}.
class BuildSettings {
public:
    struct Entry {
        std::string name;
        std::string path;  // relative to the assets root
    };
    static const std::vector<Entry>& Scenes();
    static const Entry* Scene(int buildIndex);
    /// Re-reads build.json; returns its errors.
    static std::vector<std::string> Reload();

private:
    static inline std::vector<Entry> s_scenes;
    static inline bool s_loaded = false;
};

}  // namespace eng
