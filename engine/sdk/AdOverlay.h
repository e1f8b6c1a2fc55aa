#pragma once

#include <memory>
#include <string>

#include "engine/core/Event.h"
#include "engine/sdk/AdTypes.h"

namespace eng::sdk {

class FullScreenAd;

/// What the overlay shows; kept outside the class so its defaults are complete where it is used.
struct AdOverlayState {
    std::shared_ptr<FullScreenAd> ad;
    AdFormat format = AdFormat::Interstitial;
    std::string adUnitId;
    float length = 0.f;
    float secondsLeft = 0.f;
    bool rewarded = false;
    bool rewardPaid = false;
    bool personalised = false;
};

/// The full-screen ad on screen: the state a canvas draws ("Advertisement", the countdown, the close
/// button, the reward moment) and the buttons it presses. Game thread only; one ad at a time.
class AdOverlay {
public:
    static bool showing() { return s.ad != nullptr; }
    static AdFormat format() { return s.format; }
    static const std::string& adUnitId() { return s.adUnitId; }
    /// Seconds of the countdown left (real time; the game's time scale does not stretch an ad).
    static float secondsLeft() { return s.secondsLeft; }
    static float length() { return s.length; }
    static bool rewarded() { return s.rewarded; }
    /// The reward moment has passed (rewarded ads only).
    static bool rewardPaid() { return s.rewardPaid; }
    /// False for an ad whose network had no consent to personalise it; the overlay says so.
    static bool personalised() { return s.personalised; }

    /// The close button. A rewarded ad closed before its countdown ends pays nothing.
    static void Close();
    /// A tap on the ad.
    static void Click();
    /// Headless (the default) the ad closes by itself when its countdown ends; a windowed build may wait
    /// for the close button instead.
    static void SetAutoClose(bool on) { s_autoClose = on; }
    static bool autoClose() { return s_autoClose; }

    /// Raised on the game thread when an ad goes up and when it goes away.
    static inline Event<> onOpened{"Ads.OverlayOpened"};
    static inline Event<> onClosed{"Ads.OverlayClosed"};

    /// Runs the countdown; the frame calls it through the SDK overlay system.
    static void Tick(float unscaledSeconds);
    /// Used by FullScreenAd::Show.
    static void Begin(std::shared_ptr<FullScreenAd> ad, float length, bool rewarded);
    /// Tests: drops the overlay without events.
    static void Reset() { s = {}; }

private:
    static inline AdOverlayState s;
    static inline bool s_autoClose = true;
};

}  // namespace eng::sdk
