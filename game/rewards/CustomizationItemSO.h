#pragma once

#include <string>

#include "engine/core/DataAsset.h"
#include "game/framework/PayloadText.h"

namespace game {

/// A customisation item that offers, the spin wheel, the experience road and pet rewards hand out.
class CustomizationItemSO : public eng::DataAsset {
public:
    /// The item's save key; for a pet also its model's name.
    std::string itemId;
};

}  // namespace game
