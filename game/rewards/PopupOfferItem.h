#pragma once

#include <memory>
#include <string>

#include "game/rewards/CustomizationItemSO.h"

namespace eng {
template <class C>
class FieldTable;
}  // namespace eng

namespace game {

/// One offer of a strip, the special deals or the rotation's lists: an item and the title its card shows.
struct PopupOfferItem {
    /// The item id that marks a coin offer; its price is the coins paid.
    static constexpr const char* CashRewardId = "Cash_Reward";

    std::shared_ptr<CustomizationItemSO> data;
    std::string title;

    /// A coin offer of `amount` coins, with an empty title.
    static PopupOfferItem Cash(int amount);
    bool IsCash() const { return data && data->itemId == CashRewardId; }

    static void Reflect(eng::FieldTable<PopupOfferItem>& f);
};

}  // namespace game
