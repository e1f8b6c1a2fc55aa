/*
 * Computes the adaptive banner size and turns the ad enums and errors into text, with a fallback
 * for values outside an enum.
 */
#include "engine/sdk/AdTypes.h"

#include <algorithm>
#include <cmath>

namespace eng::sdk {

AdSize AdSize::AnchoredAdaptive(int width) {
    width = std::max(width, 1);
    // The height is 15% of the width, rounded: 400 gives 60, while 320 gives 48 and is raised to
    // 50, and 720 gives 108 and is cut to 90.
    int height = std::clamp(static_cast<int>(std::lround(width * 0.15)), 50, 90);
    return {width, height, true};
}

std::string ToString(AdFormat f) {
    switch (f) {
        case AdFormat::Banner:
            return "banner";
        case AdFormat::Interstitial:
            return "interstitial";
        case AdFormat::Rewarded:
            return "rewarded";
        case AdFormat::AppOpen:
            return "appOpen";
        case AdFormat::Native:
            return "native";
        case AdFormat::MediumRectangle:
            return "mediumRectangle";
    }
    return "banner";
}

std::string ToString(AdPosition p) {
    // Indexed by the enum's number, so the order here and the bound of 7 must follow AdPosition.
    static const char* names[] = {"Top",        "Bottom",      "TopLeft", "TopRight",
                                  "BottomLeft", "BottomRight", "Center"};
    int i = static_cast<int>(p);
    return i >= 0 && i < 7 ? names[i] : "Bottom";
}

std::string ToString(AdValuePrecision p) {
    static const char* names[] = {"Unknown", "Estimated", "PublisherProvided", "Precise"};
    int i = static_cast<int>(p);
    return i >= 0 && i < 4 ? names[i] : "Unknown";
}

std::string ToString(const AdError& e) {
    // For example "sdk.ads 3: No fill".
    return e.domain + " " + std::to_string(e.code) + ": " + e.message;
}

}  // namespace eng::sdk
