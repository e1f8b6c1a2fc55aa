#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include "engine/sdk/AdTypes.h"
#include "engine/sdk/SdkEvent.h"

namespace eng::sdk {

/// What an ad reports, each raised on the ads SDK thread.
struct AdEvents {
    SdkEvent<> loaded;
    SdkEvent<AdError> failedToLoad;
    SdkEvent<> shown;
    SdkEvent<AdError> failedToShow;
    SdkEvent<> clicked;
    SdkEvent<> impression;
    SdkEvent<> closed;
    SdkEvent<Reward> earnedReward;
    SdkEvent<AdValue> paid;
};

/// Common part of every ad object: its unit, the answer that filled it, and its events.
class Ad : public std::enable_shared_from_this<Ad> {
public:
    virtual ~Ad() = default;
    Ad(const Ad&) = delete;
    Ad& operator=(const Ad&) = delete;

    AdFormat format() const { return _format; }
    const std::string& adUnitId() const { return _adUnitId; }
    /// Filled once the ad has loaded.
    ResponseInfo responseInfo() const;
    bool destroyed() const { return _destroyed; }

    /// The player tapped the ad.
    void Click();

    AdEvents events;

protected:
    Ad(AdFormat format, std::string adUnitId) : _format(format), _adUnitId(std::move(adUnitId)) {}
    void SetResponse(ResponseInfo info);
    /// Runs `raise` on the SDK thread while this ad is alive.
    void OnSdkThread(std::function<void(Ad&)> raise);
    /// Impression and paid events, once per load.
    void RecordImpression();
    void ForgetImpression();

    std::atomic<bool> _destroyed{false};

private:
    AdFormat _format;
    std::string _adUnitId;
    mutable std::mutex _mutex;
    ResponseInfo _response;
    bool _impressionRecorded = false;
};

}  // namespace eng::sdk
