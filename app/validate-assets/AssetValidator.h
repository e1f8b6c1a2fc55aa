#pragma once

#include <string>
#include <vector>

namespace app {

/// Loads every build scene, template and data asset under the assets root and returns each error with
/// its file and JSON path. Types must be registered first.
std::vector<std::string> ValidateAssets();

}  // namespace app
