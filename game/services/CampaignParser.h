#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/time/Routine.h"
#include "game/services/CrossPromotionAd.h"
#include "game/services/ZelkEnums.h"

namespace eng {
class Behaviour;
}

namespace game {

/// A parsed campaign: its promoted games in file order and which of them fills each role.
class CPCampaignInfo {
public:
    static constexpr const char* TAG = "CPCampaignInfo";

    std::string categoryAdKey, overallAdKey, backfillAdKey;
    std::vector<std::shared_ptr<CrossPromotionAd>> cp_game_ads;

    /// The first game whose member name is the role key; null when none.
    CrossPromotionAdGeneric* GetCategoryCP() const { return Find(categoryAdKey); }
    CrossPromotionAdGeneric* GetOverallCP() const { return Find(overallAdKey); }
    /// The game named by the backfill key, else GetAnyCPAd.
    CrossPromotionAdGeneric* GetBackfillCP(bool isSmallCP) const;
    /// The last game not clicked and, for a full-screen ad, not yet shown its maximum this run.
    CrossPromotionAdGeneric* GetAnyCPAd(bool isSmallCP) const;
    /// Keeps the game only when it is usable without images.
    void AddCPAd(std::shared_ptr<CrossPromotionAd> ad);
    void SetOverallAdKey(const std::string& key);
    void SetCategoryAdKey(const std::string& key);
    void SetBackfillAdKey(const std::string& key);
    /// Every game's images, fetched or restored; `callback` hears whether all games have both.
    static eng::Routine DownloadTexturesRoutine(std::shared_ptr<CPCampaignInfo> campaign,
                                                eng::Behaviour* host, std::function<void(bool)> callback);
    std::string ToString() const;

private:
    CrossPromotionAdGeneric* Find(const std::string& key) const;
};

/// Reads the part of a cached campaign file for the app's store and has its images made ready.
class CampaignParser {
public:
    static constexpr const char* TAG = "CampaignParser";
    using Callback = std::function<void(bool, std::shared_ptr<CPCampaignInfo>)>;

    /// (true, campaign) once every listed game has its icon and picture, else (false, null).
    void GetCampaignsData(Studios studio, PublishingStores store, Orientaitons orientation,
                          const std::string& fileName, Callback callback, eng::Behaviour* host);
    /// The campaign of `store` in the file's text, before any image is fetched; null (logged) when the
    /// text is not a usable campaign. Stores the file's refresh rate.
    static std::shared_ptr<CPCampaignInfo> ExtractCampaignData(const std::string& text,
                                                               PublishingStores store,
                                                               const std::string& campaignUrl);

private:
    Callback campaignDataCallback;
};

}  // namespace game
