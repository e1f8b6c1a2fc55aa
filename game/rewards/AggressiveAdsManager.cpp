/*
 * Decides when a forced ad may be shown by counting real-time ticks against a required spacing,
 * with a separate wait for the first launch. HookHub connects the tick, the ad-shown event, the
 * readiness question and the remote-config update. OnTimerTick advances both counters,
 * AggressiveTimerReached compares them with their limits, and GetRemoteConfigValue can replace the
 * limits and the switch while the game runs.
 */
#include "game/rewards/AggressiveAdsManager.h"

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "game/framework/EventManager.h"
#include "game/framework/RemoteValue.h"
#include "game/rewards/RemoteWhole.h"
#include "game/services/ZelkCorePrefs.h"
#include "game/services/ZelkCoreSDK.h"

namespace game {

// One flag attaches or detaches the same list, so a handler added here is also removed again.
void AggressiveAdsManager::HookHub(bool on) {
    using E = EventManager;
    eng::Hook(on, E::Timer::OnTickRealTime, this, &AggressiveAdsManager::OnTimerTick);
    eng::Hook(on, E::AdEvents::OnAdShown, this, &AggressiveAdsManager::ResetTimer);
    eng::Hook(on, IsAggressiveAdReady, this, &AggressiveAdsManager::AggressiveTimerReached);
    if (on)
        ZelkCoreSDK::SubscribeRemoteConfigsUpdatedEvent(this, &AggressiveAdsManager::GetRemoteConfigValue);
    else
        ZelkCoreSDK::UnSubscribeRemoteConfigsUpdatedEvent(this, &AggressiveAdsManager::GetRemoteConfigValue);
}

void AggressiveAdsManager::OnTimerTick() {
    // While the switch is off, or an onboarding is unfinished, both counters stand still and that
    // time does not count towards an ad.
    if (!canShowAggAd) return;
    // Without an onboarding in the scene there is nothing to wait for.
    if (!EventManager::TutorialOnboarding::IsTutorialCompleted.Raise().value_or(true)) return;
    ++_currentTime;
    ++_firstLaunchTimer;
}

bool AggressiveAdsManager::AggressiveTimerReached() {
    // On a first launch both waits must be over: with limits of 180, a first-launch count of 179
    // refuses whatever the other counter says, and from 180 on the regular spacing decides.
    if (ZelkCorePrefs::Instance().isFirstLaunch && _firstLaunchTimer < firstLaunchAggAdTimer) {
        eng::Log::Info(
            "Zelk >> current Time Since Start {0} adsTimer for firstLaunch Agrressive {1} can show {2}",
            _firstLaunchTimer, firstLaunchAggAdTimer, _currentTime >= firstLaunchAggAdTimer);
        return false;
    }
    const bool ready = _currentTime >= _adsTimer;
    eng::Log::Info("Zelk >> current Time {0} adsTimer {1} can show {2}", _currentTime, _adsTimer, ready);
    return ready;
}

void AggressiveAdsManager::GetRemoteConfigValue() {
    // A spacing under a second would show a forced ad at every asking; such a value is refused.
    if (auto v = ReadRemoteWhole(AdsTimerKey, RemoteValue::ToText(_adsTimer), 1)) _adsTimer = *v;
    eng::Log::Info("Zelk >> Remote >> aggressiveAdsTime {0}", _adsTimer);
    // The default text is the regular spacing, which the read above may just have changed, so the
    // order of these two reads matters.
    if (auto v = ReadRemoteWhole(FirstLaunchTimerKey, RemoteValue::ToText(_adsTimer), 1))
        firstLaunchAggAdTimer = *v;
    eng::Log::Info("Zelk >> Remote >> FLaggAdTimer {0}", firstLaunchAggAdTimer);
    // Only the value 1 turns the ads on; another whole number that is accepted turns them off, and
    // with no result the switch stays as it was.
    if (auto v = ReadRemoteWhole(SwitchKey, "0")) canShowAggAd = *v == 1;
    eng::Log::Info("Zelk >> Remote >> canShowAggAd {0}", canShowAggAd);
}

void AggressiveAdsManager::ShowAd() {
    eng::Ref<AggressiveAdsManager> self(this);
    MenuAds::ShowInterstitial(
        [self] {
            // The manager may be gone when the ad calls back, so it is looked up through the Ref
            // first.
            if (AggressiveAdsManager* m = self.Get()) m->ResetTimer();
        },
        "AggressiveAd");
}

void AggressiveAdsManager::Reflect(eng::FieldTable<AggressiveAdsManager>& f) {
    // Both limits are registered with 180, three minutes of one-second ticks, and the switch with
    // false, so counting waits until the switch is turned on.
    f.Add("_adsTimer", &AggressiveAdsManager::_adsTimer, 180)
        .Add("firstLaunchAggAdTimer", &AggressiveAdsManager::firstLaunchAggAdTimer, 180)
        .Add("canShowAggAd", &AggressiveAdsManager::canShowAggAd, false);
}

}  // namespace game
