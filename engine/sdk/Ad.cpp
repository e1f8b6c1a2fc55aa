/*
 * Guards an ad's response and impression flag with one mutex and hands its events to the ads
 * worker, which raises them.
 */
#include "engine/sdk/Ad.h"

#include "engine/sdk/AdsSdk.h"

namespace eng::sdk {

ResponseInfo Ad::responseInfo() const {
    std::lock_guard lock(_mutex);
    return _response;
}

void Ad::SetResponse(ResponseInfo info) {
    std::lock_guard lock(_mutex);
    _response = std::move(info);
}

void Ad::OnSdkThread(std::function<void(Ad&)> raise) {
    // The captured shared_ptr keeps the ad alive until the task has run; shared_from_this needs an
    // ad already owned by a shared_ptr.
    AdsSdk::worker().Post([self = shared_from_this(), raise = std::move(raise)] { raise(*self); });
}

void Ad::Click() {
    if (_destroyed) return;
    OnSdkThread([](Ad& ad) { ad.events.clicked.Raise(); });
}

void Ad::RecordImpression() {
    {
        // The flag is tested and set under one lock, so two concurrent calls post one pair of
        // events.
        std::lock_guard lock(_mutex);
        if (_impressionRecorded) return;
        _impressionRecorded = true;
    }
    OnSdkThread([](Ad& ad) {
        ad.events.impression.Raise();
        ad.events.paid.Raise(AdsSdk::PaidValue(ad.format(), ad.responseInfo()));
    });
}

void Ad::ForgetImpression() {
    std::lock_guard lock(_mutex);
    _impressionRecorded = false;
}

}  // namespace eng::sdk
