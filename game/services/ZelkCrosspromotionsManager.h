#pragma once

#include <functional>

#include "engine/core/SceneObject.h"
#include "game/services/AbstractManager.h"

namespace game {

/// The house-ad manager. Campaigns and tiles come with cross-promotion; until it has started every
/// tile and full-screen request answers not shown.
class ZelkCrosspromotionsManager : public AbstractManager<ZelkCrosspromotionsManager> {
public:
    static constexpr const char* TAG = "ZelkCrosspromotionsManager";
    /// Starts the campaign download; nothing to start until campaigns exist.
    void InitCrossPromotions() { _initCalls++; }
    int initCalls() const { return _initCalls; }
    /// The full-screen house ad in place of an interstitial: `displayed` hears whether it went up,
    /// `closed` its close, `clicked` a click.
    void ShowCrossPromotionAd(const std::function<void(bool)>& displayed,
                              const std::function<void()>& /*closed*/,
                              const std::function<void()>& /*clicked*/) {
        if (displayed) displayed(false);
    }
    void ShowOverallCP_Small(eng::SceneObject* /*parent*/, const std::function<void(bool)>& shown,
                             const std::function<void()>& /*clicked*/) {
        if (shown) shown(false);
    }
    void ShowLevelCP_Small(eng::SceneObject* /*parent*/, const std::function<void(bool)>& shown,
                           const std::function<void()>& /*clicked*/) {
        if (shown) shown(false);
    }
    void HideCP_Small() {}

private:
    int _initCalls = 0;
};

}  // namespace game
