#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/DataAsset.h"
#include "game/rewards/CustomizationEnums.h"
#include "game/rewards/CustomizationItemSO.h"

namespace eng {
template <class C>
class FieldTable;
}  // namespace eng

namespace game {

/// One reward of the experience road, and where the customisation panel opens for it.
struct XpRewardData {
    std::string title;
    std::shared_ptr<CustomizationItemSO> data;
    CustomizationCharacter character = CustomizationCharacter::Mom;
    CategoryType category = CategoryType::NONE;

    static void Reflect(eng::FieldTable<XpRewardData>& f);
};

/// The experience road's rewards in level order: reward n is granted on finishing level n.
class XpRoadRewards : public eng::DataAsset {
public:
    std::vector<XpRewardData> rewardsList;

    static void Reflect(eng::FieldTable<XpRoadRewards>& f);
};

}  // namespace game
