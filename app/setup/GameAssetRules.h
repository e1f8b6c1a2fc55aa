#pragma once

#include "app/validate-assets/AssetValidator.h"

namespace app {

/// The game's own asset rules: a template named after a panel identifier carries a UIPanel on its root, and
/// no interactable lists an accepted item twice.
AssetRules GameAssetRules();

}  // namespace app
