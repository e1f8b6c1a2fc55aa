#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/DataAsset.h"
#include "game/rewards/BuildModeCategoryItemData.h"
#include "game/rewards/BuildModeCategoryType.h"

namespace eng {
template <class C>
class FieldTable;
}

namespace game {

/// One furniture category: its variants in panel order and the picture of its button.
class BuildModeCategorySO : public eng::DataAsset {
public:
    BuildModeCategoryType categoryType = BuildModeCategoryType::None;
    std::vector<std::shared_ptr<BuildModeCategoryItemData>> categoryData;
    /// Sprite name of the category button's picture.
    std::string iconCategory;

    static void Reflect(eng::FieldTable<BuildModeCategorySO>& f);
};

}  // namespace game
