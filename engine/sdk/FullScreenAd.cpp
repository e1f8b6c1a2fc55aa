/*
 * Loads full-screen ads and shows each at most once. Load goes through the simulated SDK and hands
 * over a ready ad on the SDK thread; Show runs on the game thread, checks the ad, starts the
 * overlay and records the impression. PayReward and OverlayClosed carry the overlay's later stages
 * back. Ad events are raised through OnSdkThread, so listeners must not touch game state directly.
 */
#include "engine/sdk/FullScreenAd.h"

#include "engine/core/Log.h"
#include "engine/sdk/AdOverlay.h"
#include "engine/sdk/AdsSdk.h"
#include "engine/sdk/SdkSimulation.h"

namespace eng::sdk {

// Defined in this source file, so the Load functions that instantiate it belong here too. T must
// be constructible from the ad unit id alone.
template <class T>
void FullScreenAd::LoadAs(AdFormat format, const std::string& adUnitId,
                          std::function<void(std::shared_ptr<T>, std::optional<AdError>)> done) {
    AdsSdk::SimulateLoad(format, adUnitId,
                         [adUnitId, done = std::move(done)](std::optional<AdError> error, ResponseInfo info) {
                             if (error) {
                                 if (done) done(nullptr, error);
                                 return;
                             }
                             auto ad = std::make_shared<T>(adUnitId);
                             // The response is set before `done` sees the ad, so the receiver
                             // never gets one without it.
                             ad->SetResponse(std::move(info));
                             if (done) done(std::move(ad), std::nullopt);
                         });
}

void FullScreenAd::Show() {
    ShowOverlay(false);
}

// The checks run from most to least final, and the first match is reported: an ad both shown and
// destroyed gives NotReady. Only the last case can be retried with the same ad, because `_shown`
// is still false.
void FullScreenAd::ShowOverlay(bool rewarded) {
    std::optional<AdError> error;
    if (_destroyed)
        error = AdError{static_cast<int>(AdErrorCode::NotReady), "The ad has been destroyed"};
    else if (_shown)
        error = AdError{static_cast<int>(AdErrorCode::AlreadyShown), "The ad has already been shown"};
    else if (AdOverlay::showing())
        error = AdError{static_cast<int>(AdErrorCode::InternalError), "Another full-screen ad is showing"};
    if (error) {
        Log::Warning("Ads: {} failed to show: {}", ToString(format()), error->message);
        OnSdkThread([e = *error](Ad& ad) { ad.events.failedToShow.Raise(e); });
        return;
    }
    // Never cleared again, so showing another ad takes a new Load.
    _shown = true;
    float length = SdkSimulation::Settings()->Format(format()).adLength;
    // shared_from_this needs the ad to be owned by a shared_ptr, as LoadAs creates it; an ad on
    // the stack cannot be shown.
    AdOverlay::Begin(std::static_pointer_cast<FullScreenAd>(shared_from_this()), length, rewarded);
    OnSdkThread([](Ad& ad) { ad.events.shown.Raise(); });
    RecordImpression();
}

// Only valid on a RewardedAd, because the static cast is unchecked. The earnedReward event is
// raised before the callback given to Show, and both get the same reward.
void FullScreenAd::PayReward() {
    OnSdkThread([](Ad& ad) {
        auto& self = static_cast<FullScreenAd&>(ad);
        Reward reward = static_cast<RewardedAd&>(self).GetRewardItem();
        self.events.earnedReward.Raise(reward);
        if (self._userRewardEarned) self._userRewardEarned(reward);
    });
}

void FullScreenAd::OverlayClosed() {
    OnSdkThread([](Ad& ad) { ad.events.closed.Raise(); });
}

void InterstitialAd::Load(const std::string& adUnitId,
                          std::function<void(std::shared_ptr<InterstitialAd>, std::optional<AdError>)> done) {
    LoadAs<InterstitialAd>(AdFormat::Interstitial, adUnitId, std::move(done));
}

void RewardedAd::Load(const std::string& adUnitId,
                      std::function<void(std::shared_ptr<RewardedAd>, std::optional<AdError>)> done) {
    LoadAs<RewardedAd>(AdFormat::Rewarded, adUnitId, std::move(done));
}

// Read from the simulation settings at each call, not fixed when the ad was loaded.
Reward RewardedAd::GetRewardItem() const {
    const AdFormatSimulation& f = SdkSimulation::Settings()->Format(AdFormat::Rewarded);
    return {f.rewardType, f.rewardAmount};
}

// On an ad already shown the new callback is ignored, so the first show's callback stays in place
// for its reward; ShowOverlay then reports the failure.
void RewardedAd::Show(std::function<void(Reward)> userRewardEarned) {
    // Set before the overlay exists, so the SDK thread only ever reads it.
    if (CanShowAd()) _userRewardEarned = std::move(userRewardEarned);
    ShowOverlay(true);
}

void AppOpenAd::Load(const std::string& adUnitId,
                     std::function<void(std::shared_ptr<AppOpenAd>, std::optional<AdError>)> done) {
    LoadAs<AppOpenAd>(AdFormat::AppOpen, adUnitId, std::move(done));
}

}  // namespace eng::sdk
