#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "game/rewards/PopupOfferItem.h"

namespace game {

/// The steps the offer strip and the special deals share: which offers are still to be had, their
/// order, and what a granted offer pays.
struct OfferGrant {
    /// True when the item-state store answers Locked for the item; false without an item or a handler.
    static bool IsLocked(const std::shared_ptr<CustomizationItemSO>& item);
    /// Drops, in place and from the back, every offer whose item is not answered Locked; with no
    /// item-state handler that is every offer. Any record with an item in `data` will do.
    template <class Offer>
    static void KeepLocked(std::vector<Offer>& offers) {
        for (size_t i = offers.size(); i-- > 0;)
            if (!IsLocked(offers[i].data)) offers.erase(offers.begin() + static_cast<std::ptrdiff_t>(i));
    }
    /// True when some offer's item is answered Locked.
    template <class Offer>
    static bool AnyLocked(const std::vector<Offer>& offers) {
        for (const Offer& offer : offers)
            if (IsLocked(offer.data)) return true;
        return false;
    }
    /// A uniform draw from 0 to count - 1 (0 when count is below 2), from a generator seeded like the
    /// shuffle, so an offer's pick does not move the run's other rolls.
    static size_t Draw(size_t count);
    /// Fisher-Yates with a generator seeded afresh for each shuffle from the run's seed.
    static void Shuffle(std::vector<PopupOfferItem>& offers);
    /// Selects the item (saved at once), reloads the saved states and dresses the characters again.
    static void GrantItem(const std::string& itemId);
    /// Pays the coins into the wallet, flying to the counter when one answers.
    static void PayCash(int cash);
};

}  // namespace game
