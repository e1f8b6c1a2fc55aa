#pragma once

#include <memory>
#include <string>

#include "game/rewards/CustomizationItemSO.h"

namespace eng {
template <class C>
class FieldTable;
}  // namespace eng

namespace game {

/// One outfit the special-outfits popup may offer: the item, the picture the popup shows and the one
/// shown large when it is granted.
struct PopupOutfitItem {
    std::shared_ptr<CustomizationItemSO> data;
    /// Sprite name shown on the popup.
    std::string uiSprite;
    /// Sprite name shown when granted.
    std::string rewardPreview;

    static void Reflect(eng::FieldTable<PopupOutfitItem>& f);
};

}  // namespace game
