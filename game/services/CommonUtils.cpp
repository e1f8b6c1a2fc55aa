/*
 * Maps enum values to the fixed words used in campaign data and builds the tracking suffix of
 * store links. The title overloads share one name, so the argument's type decides which table
 * answers. The functions keep no state.
 */
#include "game/services/CommonUtils.h"

#include <cctype>

namespace game {

std::string CommonUtils::GetPublishingStoreTitle(Studios value) {
    switch (value) {
        case Studios::Quor:
            return "studio_quor";
        case Studios::Tamblet:
            return "studio_tamblet";
        default:
            return "";
    }
}

std::string CommonUtils::GetPublishingStoreTitle(PublishingStores value) {
    switch (value) {
        case PublishingStores::GooglePlayStore:
            // CampaignParser looks up the store's section by this exact word, so the titles must
            // match the member names in the files.
            return "playstore";
        case PublishingStores::AppleAppstore:
            return "appstore";
        case PublishingStores::HuaweiAppsGallery:
            return "appsgallery";
        case PublishingStores::AmazonAppstore:
            return "amazonstore";
        default:
            return "";
    }
}

std::string CommonUtils::GetPublishingStoreTitle(Orientaitons value) {
    switch (value) {
        case Orientaitons::Portrait:
            return "portrait";
        case Orientaitons::Landscape:
            return "landscape";
        default:
            return "";
    }
}

std::string CommonUtils::GetTrackingParams(const std::string& cpType) {
    if (cpType.empty()) return "";
    // The kind comes from a downloaded file; encoded, it cannot add parameters to the store link.
    std::string encoded;
    // The unsigned type keeps bytes above 127 valid for isalnum and for the shifts. Each byte is
    // encoded by its two halves: '&' is 0x26, so "a&b" becomes "a%26b".
    for (unsigned char c : cpType) {
        if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
            encoded += static_cast<char>(c);
        } else {
            static const char* hex = "0123456789ABCDEF";
            encoded += {'%', hex[c >> 4], hex[c & 15]};
        }
    }
    return "&referrer=utm_source%3Dcrosspromotion%26utm_medium%3Dapp%26utm_campaign%3D" + encoded + "CP";
}

std::string CommonUtils::TrimString(const std::string& text) {
    const char* space = " \t\r\n\f\v";
    size_t first = text.find_first_not_of(space);
    // Blank text has no first character to keep, so it returns before the subtraction. For " ab "
    // the ends are 1 and 2, giving two characters from 1.
    if (first == std::string::npos) return "";
    size_t last = text.find_last_not_of(space);
    return text.substr(first, last - first + 1);
}

}  // namespace game
