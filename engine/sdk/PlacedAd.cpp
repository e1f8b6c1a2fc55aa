/*
 * Manages ads placed over the game and lists the ones to draw. A load goes through
 * AdsSdk::SimulateLoad to Loaded, which stores the response, registers the ad in a shared list and
 * raises its event; Showing then filters that list. The list holds weak pointers, so it does not
 * keep an ad alive.
 */
#include "engine/sdk/PlacedAd.h"

#include <mutex>

#include "engine/core/Log.h"
#include "engine/sdk/AdsSdk.h"

namespace eng::sdk {

namespace {

// Loads finish on the SDK thread while the window reads on the game thread.
std::mutex s_loadedMutex;
std::vector<std::weak_ptr<const PlacedAd>> s_loaded;

}  // namespace

std::vector<std::shared_ptr<const PlacedAd>> PlacedAd::Showing() {
    std::vector<std::shared_ptr<const PlacedAd>> showing;
    std::lock_guard lock(s_loadedMutex);
    std::erase_if(s_loaded, [](const auto& w) { return w.expired(); });
    // lock() yields null if the last owner has let go since the pruning above. The returned
    // pointers keep their ads alive while the caller draws.
    for (const auto& w : s_loaded)
        if (auto ad = w.lock(); ad && ad->visible() && !ad->destroyed()) showing.push_back(std::move(ad));
    return showing;
}

void PlacedAd::Show() {
    if (_destroyed) return;
    _visible = true;
    // If the ad is not loaded yet, Loaded records the impression once the load arrives.
    if (_loaded) RecordImpression();
}

void PlacedAd::Hide() {
    _visible = false;
}

void PlacedAd::Destroy() {
    _destroyed = true;
    _visible = false;
}

void PlacedAd::Loaded(ResponseInfo info) {
    SetResponse(std::move(info));
    // Comes before RecordImpression below, so that refreshing a visible banner can record another
    // impression.
    ForgetImpression();
    // exchange returns the old value, so only the first load registers the ad; a refresh would
    // otherwise list it twice. shared_from_this needs the ad to be owned by a shared_ptr.
    if (!_loaded.exchange(true)) {
        std::lock_guard lock(s_loadedMutex);
        s_loaded.push_back(std::static_pointer_cast<const PlacedAd>(shared_from_this()));
    }
    events.loaded.Raise();
    if (_visible) RecordImpression();
}

std::shared_ptr<BannerView> BannerView::Create(const std::string& adUnitId, AdSize size,
                                               AdPosition position) {
    return std::make_shared<BannerView>(adUnitId, size, position);
}

BannerView::BannerView(std::string adUnitId, AdSize size, AdPosition position)
    : PlacedAd(size == AdSize::MediumRectangle() ? AdFormat::MediumRectangle : AdFormat::Banner,
               std::move(adUnitId), position, true),
      _size(size) {}

void BannerView::LoadAd() {
    if (_destroyed) return;
    // The captured pointer keeps the banner alive until the load answers. If it was destroyed
    // meanwhile, neither event is raised.
    auto self = std::static_pointer_cast<BannerView>(shared_from_this());
    AdsSdk::SimulateLoad(format(), adUnitId(), [self](std::optional<AdError> error, ResponseInfo info) {
        if (self->_destroyed) return;
        if (error)
            self->events.failedToLoad.Raise(*error);
        else
            self->Loaded(std::move(info));
    });
}

void NativeOverlayAd::Load(
    const std::string& adUnitId,
    std::function<void(std::shared_ptr<NativeOverlayAd>, std::optional<AdError>)> done) {
    AdsSdk::SimulateLoad(AdFormat::Native, adUnitId,
                         [adUnitId, done = std::move(done)](std::optional<AdError> error, ResponseInfo info) {
                             if (error) {
                                 if (done) done(nullptr, error);
                                 return;
                             }
                             auto ad = std::make_shared<NativeOverlayAd>(adUnitId);
                             // The ad was created hidden, so this records no impression; that
                             // waits for Show. With an empty done, the ad is released right after.
                             ad->Loaded(std::move(info));
                             if (done) done(std::move(ad), std::nullopt);
                         });
}

void NativeOverlayAd::RenderTemplate(AdPosition position) {
    // Set before Show, so another thread does not see the ad become visible at its old position.
    SetPosition(position);
    Show();
}

}  // namespace eng::sdk
