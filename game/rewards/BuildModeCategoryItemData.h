#pragma once

#include <string>

#include "engine/core/DataAsset.h"
#include "game/rewards/BuildItemType.h"
#include "game/rewards/PurchaseType.h"

namespace eng {
template <class C>
class FieldTable;
}

namespace game {

/// One furniture variant as the build-mode panel offers it.
class BuildModeCategoryItemData : public eng::DataAsset {
public:
    BuildItemType key = BuildItemType::NONE;
    /// Sprite name of the variant's picture in the panel.
    std::string icon;
    PurchaseType purchaseType = PurchaseType::None;
    /// Coins, for a Cash variant.
    int purchasePrice = 0;

    static void Reflect(eng::FieldTable<BuildModeCategoryItemData>& f);
};

}  // namespace game
