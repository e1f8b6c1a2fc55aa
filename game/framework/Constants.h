#pragma once

#include <string>

namespace game {

/// Fixed key names and links.
struct CONSTANTS {
    static inline const std::string CLAIMED_REWARDS_COUNT = "CLAIMED_REWARDS_COUNT";
    static inline const std::string REWARD_CLAIM_DATE = "REWARD_CLAIM_DATE";
    static inline const std::string CLAIMED_REWARD_DAY = "CLAIMED_REWARD_DAY";
    /// This application's identifier in the stores.
    static inline const std::string ApplicationId = "com.homeday.lifegame";

    /// The store's details page for this application.
    static const std::string& ANDROID_RATEUS_LINK();
    static const std::string& IOS_RATEUS_LINK();

    /// "BedRoomTV" -> "Bed Room T V": a space before every capital after the first character.
    static std::string AddSpacesBeforeCapitals(const std::string& text);
};

}  // namespace game
