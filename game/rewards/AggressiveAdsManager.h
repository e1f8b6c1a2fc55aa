#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "game/services/MenuAds.h"

namespace eng {
template <class C>
class FieldTable;
}  // namespace eng

namespace game {

/// The forced-interstitial gate: counts real seconds since the last full-screen ad and answers
/// whether an unasked-for interstitial may show now, under the remote switch and spacings.
class AggressiveAdsManager : public eng::Behaviour {
public:
    static constexpr const char* AdsTimerKey = "aggAdTimer";
    static constexpr const char* FirstLaunchTimerKey = "FLaggAdTimer";
    static constexpr const char* SwitchKey = "canShwAgg";

    /// The gate every asker raises; unanswered reads as false.
    static inline eng::Query<bool()>& IsAggressiveAdReady = MenuAds::IsAggressiveAdReady;

    /// Real seconds wanted between two full-screen ads.
    int _adsTimer = 180;
    /// Real seconds counted before the first forced interstitial of the first launch after install.
    int firstLaunchAggAdTimer = 180;
    bool canShowAggAd = false;
    /// Real seconds since the last full-screen ad.
    int _currentTime = 0;
    /// Real seconds counted since this manager was created; never reset.
    int _firstLaunchTimer = 0;

    void OnTimerTick();
    bool AggressiveTimerReached();
    void ResetTimer() { _currentTime = 0; }
    void GetRemoteConfigValue();
    /// An interstitial under "AggressiveAd"; the count restarts once it is over.
    void ShowAd();

    static void Reflect(eng::FieldTable<AggressiveAdsManager>& f);

protected:
    void OnEnable() override { HookHub(true); }
    void OnDisable() override { HookHub(false); }

private:
    void HookHub(bool on);
};

}  // namespace game
