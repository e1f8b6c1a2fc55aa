#pragma once

#include <string>

#include "game/services/ZelkEnums.h"

namespace game {

/// Small helpers of the kit: the store, studio and orientation titles of campaign files and links.
class CommonUtils {
public:
    /// "" for None and any value without a title.
    static std::string GetPublishingStoreTitle(Studios value);
    static std::string GetPublishingStoreTitle(PublishingStores value);
    static std::string GetPublishingStoreTitle(Orientaitons value);
    /// The referrer suffix of a house-ad store link; "" for an empty kind.
    static std::string GetTrackingParams(const std::string& cpType);
    static std::string TrimString(const std::string& text);
    static bool IntToBool(int value) { return value != 0; }
    static int BoolToInt(bool value) { return value ? 1 : 0; }
};

}  // namespace game
