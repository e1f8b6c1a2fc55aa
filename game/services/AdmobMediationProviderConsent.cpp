/*
 * Turns an adapter's class name into the consent values for its network. NetworkConsentFor walks a
 * fixed table from the top, looks for each row's name fragments in the class name and calls the
 * builder of the first row that fits. The builders turn the two answers into text values under
 * that network's own keys. Nothing is sent or logged here: the caller receives the values together
 * with the line to log.
 */
#include "game/services/AdmobMediationProviderConsent.h"

#include <array>
#include <functional>

#include "engine/core/Format.h"

namespace game {

namespace {

// A row has one or two name fragments; an unused second slot is null and the lookup must skip it.
struct ConsentRow {
    std::array<const char*, 2> keys;
    std::function<NetworkConsent(bool consent, bool tracking)> make;
};

// Order matters: an adapter name can hold more than one key, and the first row that matches wins.
const std::vector<ConsentRow>& Rows() {
    // Built on the first call and shared by later ones; rows capture nothing, so a result depends
    // only on the arguments.
    static const std::vector<ConsentRow> rows = {
        {{"pangle", "dance"},
         [](bool c, bool) {
             return NetworkConsent{
                 "Pangle",
                 {{"gdprConsent", eng::ToString(c)}, {"personalizedAdsConsent", eng::ToString(c)}},
                 "Pangle consent is send"};
         }},
        // The video network's adapter key is build configuration.
        {{"vidnet", nullptr},
         [](bool c, bool) {
             return NetworkConsent{"VidNet", {{"gdpr.consent", eng::ToString(c)}}, "VidNet consent is send"};
         }},
        {{"applovin", nullptr},
         [](bool c, bool) {
             // The second value is the inverse of the first: consent given means hasUserConsent is
             // true and doNotSell is false.
             return NetworkConsent{"AppLovin",
                                   {{"hasUserConsent", eng::ToString(c)}, {"doNotSell", eng::ToString(!c)}},
                                   "Applovin consent is send"};
         }},
        {{"ironsource", nullptr},
         [](bool c, bool) {
             return NetworkConsent{"IronSource",
                                   {{"consent", eng::ToString(c)}, {"do_not_sell", eng::ToString(!c)}},
                                   "IronSource consent is send"};
         }},
        {{"mintegral", "mbridge"},
         [](bool c, bool t) {
             // The only row that uses the tracking answer, and it is inverted: tracking allowed
             // means doNotTrackStatus is false.
             return NetworkConsent{
                 "Mintegral",
                 {{"consentStatus", eng::ToString(c)}, {"doNotTrackStatus", eng::ToString(!t)}},
                 "mintegral consent is sent"};
         }},
        {{"lift", nullptr},
         [](bool c, bool) {
             return NetworkConsent{"LiftOff",
                                   {{"gdprStatus", eng::ToString(c)},
                                    {"gdprMessageVersion", "3.1.0"},
                                    {"ccpaStatus", eng::ToString(c)}},
                                   "LiftOff consent is send"};
         }},
        {{"inmobi", nullptr},
         [](bool c, bool) {
             // The second value is the digit "1" or "0", not the text of a bool as in the first.
             return NetworkConsent{"InMobi",
                                   {{"gdpr_consent_available", eng::ToString(c)}, {"gdpr", c ? "1" : "0"}},
                                   "Inmobi consent is send"};
         }},
        {{"dtexchange", "fyber"},
         [](bool c, bool) {
             return NetworkConsent{
                 "DTExchange", {{"gdprConsent", eng::ToString(c)}}, "DTExchange consent is send"};
         }},
    };
    return rows;
}

}  // namespace

std::optional<NetworkConsent> NetworkConsentFor(const std::string& adapterClassName, bool consent,
                                                bool trackingAllowed) {
    // The search is case-sensitive and matches anywhere in the name. A name holding both
    // "applovin" and "mintegral" gets the AppLovin values, because that row stands higher.
    for (const auto& row : Rows())
        for (const char* key : row.keys)
            if (key && adapterClassName.find(key) != std::string::npos)
                return row.make(consent, trackingAllowed);
    return std::nullopt;
}

}  // namespace game
