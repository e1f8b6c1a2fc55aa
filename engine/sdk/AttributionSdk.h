#pragma once

#include <string>

namespace eng::sdk {

/// The consent flags the attribution service is started with.
struct AttributionConsent {
    bool gdprApplies = false;
    bool dataUsage = false;
    bool adPersonalization = false;
    bool adStorage = false;
};

/// One ad impression's revenue, as reported to attribution.
struct AdImpressionData {
    std::string source;
    std::string network;
    std::string adUnit;
    std::string placement;
    std::string format;
    double revenue = 0.0;
    std::string currency = "USD";
};

/// The attribution SDK: first-open and ad-impression events in attribution.jsonl. Game thread only.
class AttributionSdk {
public:
    static constexpr const char* kEventsFile = "attribution.jsonl";
    static constexpr const char* kFirstOpenKey = "sdk.attribution.firstOpenDone";

    /// Records first-open once per install. The app key is never written or logged.
    static bool Initialize(const std::string& appKey, const AttributionConsent& consent);
    static bool initialized();
    /// Replaces the consent given at start; later reports carry the new one.
    static void SetConsent(const AttributionConsent& consent);
    static AttributionConsent consent();
    static void TrackAdImpression(const AdImpressionData& impression);
    static void Shutdown();
};

}  // namespace eng::sdk
