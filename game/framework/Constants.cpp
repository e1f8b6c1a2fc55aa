/*
 * Builds the store links on first use and splits joined capitalised names into words.
 */
#include "game/framework/Constants.h"

namespace game {

const std::string& CONSTANTS::ANDROID_RATEUS_LINK() {
    static const std::string link = "market://details?id=" + ApplicationId;
    return link;
}

const std::string& CONSTANTS::IOS_RATEUS_LINK() {
    static const std::string link = "itms-apps://itunes.apple.com/app/id0000000000";
    return link;
}

// Only the letters A to Z get a space; digits and underscores pass through, so "BedRoom_2" becomes
// "Bed Room_2".
std::string CONSTANTS::AddSpacesBeforeCapitals(const std::string& text) {
    if (text.empty()) return text;
    std::string out(1, text[0]);
    for (size_t i = 1; i < text.size(); ++i) {
        char c = text[i];
        if (c >= 'A' && c <= 'Z') out += ' ';
        out += c;
    }
    return out;
}

}  // namespace game
