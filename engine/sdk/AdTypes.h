#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace eng::sdk {

/// Ad formats; the numbers are logged and key the simulation.
enum class AdFormat : int {
    Banner = 0,
    Interstitial = 1,
    Rewarded = 2,
    AppOpen = 3,
    Native = 4,
    MediumRectangle = 5
};

/// Where a banner or native overlay sits on the screen.
enum class AdPosition : int {
    Top = 0,
    Bottom = 1,
    TopLeft = 2,
    TopRight = 3,
    BottomLeft = 4,
    BottomRight = 5,
    Center = 6
};

/// How exact a paid value is.
enum class AdValuePrecision : int { Unknown = 0, Estimated = 1, PublisherProvided = 2, Precise = 3 };

/// Common error codes of loads and shows.
enum class AdErrorCode : int {
    InternalError = 0,
    InvalidRequest = 1,
    NetworkError = 2,
    NoFill = 3,
    AlreadyShown = 4,
    NotReady = 5
};

/// Why a load or a show failed.
struct AdError {
    int code = 0;
    std::string message;
    std::string domain = "sdk.ads";
};

/// Revenue of one impression.
struct AdValue {
    /// Value in millionths of the currency unit.
    int64_t valueMicros = 0;
    std::string currencyCode;
    AdValuePrecision precision = AdValuePrecision::Unknown;
    /// The mediation adapter that served the ad.
    std::string adapterName;
    /// False when the serving network had no consent to personalise the ad.
    bool personalised = false;
};

/// Which network answered a request.
struct ResponseInfo {
    std::string responseId;
    std::string mediationAdapterClassName;
    /// True when the device is one of the configured test devices.
    bool testAd = false;
    /// False when the serving network had no consent to personalise the ad.
    bool personalised = false;
};

/// What a rewarded ad pays.
struct Reward {
    std::string type;
    double amount = 0.0;
};

/// One mediation adapter after initialisation.
struct AdapterStatus {
    enum class State : int { NotReady = 0, Ready = 1 };
    State state = State::NotReady;
    std::string description;
    float latency = 0.f;
};

/// Adapter class name to status.
using InitializationStatus = std::map<std::string, AdapterStatus>;

/// Settings applied to every later request.
struct RequestConfiguration {
    std::vector<std::string> testDeviceIds;
};

/// A banner's size in density-independent pixels.
struct AdSize {
    int width = 320;
    int height = 50;
    bool adaptive = false;
    static AdSize Banner() { return {320, 50, false}; }
    static AdSize MediumRectangle() { return {300, 250, false}; }
    /// Full-width banner for a screen `width` wide; the height grows with the width within 50..90.
    static AdSize AnchoredAdaptive(int width);
    bool operator==(const AdSize&) const = default;
};

/// Foreground or background, for app-open ads.
enum class AppState : int { Foreground = 0, Background = 1 };

std::string ToString(AdFormat f);
std::string ToString(AdPosition p);
std::string ToString(AdValuePrecision p);
std::string ToString(const AdError& e);

}  // namespace eng::sdk
