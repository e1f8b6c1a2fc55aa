#pragma once

#include <string>
#include <vector>

#include "game/rewards/PopupOfferItem.h"

namespace game {

/// The steps the offer strip and the special deals share: which offers are still to be had, their
/// order, and what a granted offer pays.
struct OfferGrant {
    /// Drops, in place and from the back, every offer whose item is not answered Locked; with no
    /// item-state handler that is every offer.
    static void KeepLocked(std::vector<PopupOfferItem>& offers);
    /// True when some offer's item is answered Locked.
    static bool AnyLocked(const std::vector<PopupOfferItem>& offers);
    /// Fisher-Yates with a generator seeded afresh for each shuffle from the run's seed.
    static void Shuffle(std::vector<PopupOfferItem>& offers);
    /// Selects the item (saved at once), reloads the saved states and dresses the characters again.
    static void GrantItem(const std::string& itemId);
    /// Pays the coins into the wallet, flying to the counter when one answers.
    static void PayCash(int cash);
};

}  // namespace game
