#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "game/services/AbstractManager.h"
#include "game/services/CPEventsHandler.h"
#include "game/services/CampaignDownloader.h"
#include "game/services/CampaignParser.h"

namespace eng {
class RectTransform;
}

namespace game {

class CrossPromotionAdGeneric;
class CrossPromotionPanelSmall;

/// The house-ad manager: downloads and parses the campaign when the remote value "cpGame" allows,
/// shows full-screen house ads in place of interstitials (category, then overall, then backfill) and
/// the small tiles of the menu and the HUD.
class ZelkCrosspromotionsManager : public AbstractManager<ZelkCrosspromotionsManager> {
public:
    static constexpr const char* TAG = "ZelkCrosspromotionsManager";
    static constexpr int MaxAdsCounter = 8;

    std::unique_ptr<CampaignDownloader> cpFileDownlaoder;
    std::unique_ptr<CampaignParser> cpFileParser;
    bool isCPInitialized = false;
    bool isCPInitCallSent = false;
    std::shared_ptr<CPCampaignInfo> campaignInfo;
    int currentAdCounter = 1;
    int overallLargeFrequency = 3;
    int noShowRemoteValue = -1;
    int allCPsRemoteValue = 1;
    int cpRemoteValue = -1;
    std::vector<eng::Ref<CrossPromotionPanelSmall>> activeSmallAds;
    int initRequestCount = 1;

    /// Called once by the start-up timeline: listens to remote values from now on.
    void InitCrossPromotions();
    int initCalls() const { return _initCalls; }
    void OnRemoteConfigsUpdatedCallback();

    /// One full-screen house ad: `displayCallback` hears whether one went up, `closedCallback` its
    /// close and `clickedCallback` a press of its download button.
    void ShowCrossPromotionAd(std::function<void(bool)> displayCallback, std::function<void()> closedCallback,
                              std::function<void()> clickedCallback);
    /// The main-menu tile (overall ad) and the gameplay tile (category ad) inside `parent`.
    void ShowOverallCP_Small(eng::SceneObject* parent, std::function<void(bool)> shownCallback,
                             std::function<void()> clickedCallback);
    void ShowLevelCP_Small(eng::SceneObject* parent, std::function<void(bool)> shownCallback,
                           std::function<void()> clickedCallback);
    void HideCP_Small();

protected:
    void Start() override;
    void OnDestroy() override;

private:
    enum class Kind { Category, Overall, Backfill };
    struct Request {
        std::function<void(bool)> displayed;
        std::function<void()> closed, clicked;
    };

    void InitInternal();
    void CampaignFileReadyCallback(bool ok, const std::string& fileName);
    void CampaignDataReadyCallback(bool ok, std::shared_ptr<CPCampaignInfo> campaign);
    void ShowAd(Kind kind, Request request);
    void FallBack(Kind kind, Request request);
    void ShowLargeCP(Kind kind, CrossPromotionAdGeneric* ad, Request request);
    void ShowSmall(bool overall, eng::SceneObject* parent, std::function<void(bool)> shown,
                   std::function<void()> clicked);
    void ShowBackfillCP_Small(eng::SceneObject* tile, eng::RectTransform* parent,
                              std::function<void(bool)> shown, std::function<void()> clicked);
    bool FillTile(eng::SceneObject* tile, eng::RectTransform* parent, CrossPromotionAdGeneric* ad,
                  CPEvents clickEvent, std::function<void()> clicked);
    bool TilesRefused(const std::function<void(bool)>& shown);

    int _initCalls = 0;
};

}  // namespace game
