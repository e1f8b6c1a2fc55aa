#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/DataAsset.h"

namespace eng {

/// Data assets from assets/data/<path>.json ({"type": "DayData", ...fields}), each loaded once and shared.
class AssetDatabase {
public:
    /// The shared asset at `path` ("days/Day1"), or null (with the error logged) when it cannot load.
    static std::shared_ptr<DataAsset> Load(const std::string& path);
    template <class T>
    static std::shared_ptr<T> Load(const std::string& path) {
        return std::dynamic_pointer_cast<T>(Load(path));
    }
    /// Loads without logging; errors are appended to `errors`.
    static std::shared_ptr<DataAsset> Load(const std::string& path, std::vector<std::string>& errors);
    /// Every asset path under assets/data (for the validator).
    static std::vector<std::string> AllPaths();
    /// Drops the cache (tests; a changed assets root).
    static void Clear();
    /// Installs the loader used by asset references in other files.
    static void Install();

private:
    static std::map<std::string, std::shared_ptr<DataAsset>>& Cache();
};

}  // namespace eng
