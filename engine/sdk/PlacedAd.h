#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/sdk/Ad.h"

namespace eng::sdk {

/// An ad that sits in one place over the game (banner, medium rectangle, native overlay).
class PlacedAd : public Ad {
public:
    void Show();
    void Hide();
    void Destroy();
    bool visible() const { return _visible; }
    bool loaded() const { return _loaded; }
    AdPosition position() const { return _position; }
    void SetPosition(AdPosition position) { _position = position; }
    /// Every loaded placed ad that is visible and not destroyed, for the window to draw. Any thread.
    static std::vector<std::shared_ptr<const PlacedAd>> Showing();

protected:
    PlacedAd(AdFormat format, std::string adUnitId, AdPosition position, bool visible)
        : Ad(format, std::move(adUnitId)), _visible(visible), _position(position) {}
    /// SDK thread: a load finished.
    void Loaded(ResponseInfo info);

    std::atomic<bool> _visible;
    std::atomic<bool> _loaded{false};
    std::atomic<AdPosition> _position;
};

/// A banner (or a medium rectangle, by its size) anchored to a screen position; visible once loaded
/// unless hidden.
class BannerView : public PlacedAd {
public:
    static std::shared_ptr<BannerView> Create(const std::string& adUnitId, AdSize size, AdPosition position);
    BannerView(std::string adUnitId, AdSize size, AdPosition position);
    /// Raises loaded or failedToLoad on the SDK thread; a loaded banner loading again refreshes.
    void LoadAd();
    AdSize size() const { return _size; }

private:
    AdSize _size;
};

/// A native ad drawn from a template over the game.
class NativeOverlayAd : public PlacedAd {
public:
    static void Load(const std::string& adUnitId,
                     std::function<void(std::shared_ptr<NativeOverlayAd>, std::optional<AdError>)> done);
    explicit NativeOverlayAd(std::string adUnitId)
        : PlacedAd(AdFormat::Native, std::move(adUnitId), AdPosition::Bottom, false) {}
    /// Places the ad and shows it.
    void RenderTemplate(AdPosition position);
};

}  // namespace eng::sdk
