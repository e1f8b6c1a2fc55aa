#pragma once

#include <functional>
#include <string>
#include <vector>

namespace eng {
class SceneObject;
}

namespace app {

/// What the game adds to the loader's own checks.
struct AssetRules {
    /// Run on each template's root; an error text, or empty when the template is sound.
    std::function<std::string(const std::string& name, const eng::SceneObject& root)> checkTemplate;
};

/// Loads every build scene, template and data asset under the assets root and returns each error with
/// its file and JSON path, including every required reference a component is left without. Types must
/// be registered first.
std::vector<std::string> ValidateAssets(const AssetRules& rules = {});

}  // namespace app
