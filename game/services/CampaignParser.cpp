/*
 * Turns a cached campaign file into a CPCampaignInfo and gets its images ready. GetCampaignsData
 * reads the file, ExtractCampaignData picks the section of one store and builds its ads, and
 * DownloadTexturesRoutine then loads their images one after another on the host's routines. The
 * callback receives the campaign only if that last step succeeds. Parsing also writes the refresh
 * rate to the preferences, where CampaignDownloader reads it to judge the file's age.
 */
#include "game/services/CampaignParser.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/JsonLimits.h"
#include "engine/platform/Files.h"
#include "game/framework/RemoteValue.h"
#include "game/services/CommonUtils.h"
#include "game/services/CrossPromotionServer.h"
#include "game/services/ZelkCoreLog.h"
#include "game/services/ZelkCorePrefs.h"

namespace game {

CrossPromotionAdGeneric* CPCampaignInfo::Find(const std::string& key) const {
    // The pointer is borrowed from the list, so it is valid only while the campaign, or another
    // holder, keeps the ad.
    for (const auto& ad : cp_game_ads)
        if (ad->cpType == key) return ad.get();
    return nullptr;
}

CrossPromotionAdGeneric* CPCampaignInfo::GetBackfillCP(bool isSmallCP) const {
    // A named ad is returned as it is; the clicked and display checks belong to the fallback
    // alone.
    if (auto* ad = Find(backfillAdKey)) return ad;
    return GetAnyCPAd(isSmallCP);
}

CrossPromotionAdGeneric* CPCampaignInfo::GetAnyCPAd(bool isSmallCP) const {
    CrossPromotionAdGeneric* last = nullptr;
    // Later matches overwrite earlier ones. With three ads, the second clicked and the third at
    // its display limit, a full-screen request gets the first and a small one gets the third.
    for (const auto& ad : cp_game_ads)
        if (!ad->GetClickedStatus() && (isSmallCP || ad->CanDisplay())) last = ad.get();
    return last;
}

void CPCampaignInfo::AddCPAd(std::shared_ptr<CrossPromotionAd> ad) {
    if (!ad) return;
    ZelkCoreLog::Log(TAG, "SetCPAd_obj : " + ad->BundleId());
    if (ad->IsReadyToUse(false)) cp_game_ads.push_back(std::move(ad));
}

void CPCampaignInfo::SetOverallAdKey(const std::string& key) {
    // An empty key keeps the earlier value, so a role missing from the file changes nothing; the
    // other two setters do the same.
    if (key.empty()) return;
    overallAdKey = key;
    ZelkCoreLog::Log(TAG, "SetOverallAdKey : " + key);
}

void CPCampaignInfo::SetCategoryAdKey(const std::string& key) {
    if (key.empty()) return;
    categoryAdKey = key;
    ZelkCoreLog::Log(TAG, "SetCategoryAdKey : " + key);
}

void CPCampaignInfo::SetBackfillAdKey(const std::string& key) {
    if (key.empty()) return;
    backfillAdKey = key;
    ZelkCoreLog::Log(TAG, "SetBackfillAdKey : " + key);
}

std::string CPCampaignInfo::ToString() const {
    std::string out;
    for (const auto& ad : cp_game_ads)
        out += ad->BundleId();
    return out;
}

eng::Routine CPCampaignInfo::DownloadTexturesRoutine(std::shared_ptr<CPCampaignInfo> campaign,
                                                     eng::Behaviour* host,
                                                     std::function<void(bool)> callback) {
    ZelkCoreLog::Log(TAG, "DownloadTexturesRoutine");
    bool status = true;
    for (size_t i = 0; i < campaign->cp_game_ads.size(); ++i) {
        // The routine's own hold on the ad keeps it alive across the waits, whatever happens to
        // the list meanwhile.
        std::shared_ptr<CrossPromotionAd> ad = campaign->cp_game_ads[i];
        co_await ad->DownloadTexturesRoutine("cpGame" + std::to_string(i), host);
        co_await eng::RealSeconds(0.1f);
        // One missing image makes the result false for good, yet the remaining ads are still
        // loaded. An empty list reports true.
        status = status && ad->IconTexture() && ad->Promo1Texture();
    }
    co_await eng::RealSeconds(0.5f);
    if (callback) callback(status);
}

std::shared_ptr<CPCampaignInfo> CampaignParser::ExtractCampaignData(const std::string& text,
                                                                    PublishingStores store,
                                                                    const std::string& campaignUrl) {
    if (text.empty()) {
        ZelkCoreLog::LogError(TAG, "ExtractCampaignData,  jsonStr IsNullOrEmpty");
        return nullptr;
    }
    std::string why;
    auto parsed = eng::ParseJson(text, why);
    if (!parsed || !parsed->is_object()) {
        ZelkCoreLog::LogError(TAG, "ExtractCampaignData, jsonData IsNull");
        if (!why.empty()) ZelkCoreLog::LogError(TAG, "ExtractCampaignData, " + why);
        return nullptr;
    }
    const nlohmann::json& data = *parsed;
    std::optional<float> rate;
    auto it = data.find("refresh_rate");
    if (it != data.end()) {
        // A number past a float's range would read as an infinite rate: a cached file never refreshed.
        if (it->is_number() && std::isfinite(it->get<float>())) rate = it->get<float>();
        // The rate may also be written as text, such as "12"; text that does not parse leaves it
        // unset and the file is refused below.
        if (it->is_string()) rate = RemoteValue::ParseFloat(it->get<std::string>());
    }
    if (!rate) {
        ZelkCoreLog::LogError(TAG, "ExtractCampaignData, refresh_rate missing or not a finite number: " +
                                       (it == data.end() ? std::string("absent") : it->dump().substr(0, 40)));
        return nullptr;
    }
    // Stored before the store's section is looked up, so the new rate counts even when this file
    // has nothing for the store.
    ZelkCorePrefs::Instance().SetValue("cp_ref_rate", *rate);
    // The title is the member name in the file: the Google Play store reads "playstore".
    auto details = data.find(CommonUtils::GetPublishingStoreTitle(store));
    if (details == data.end() || details->is_null() ||
        (details->is_string() && details->get<std::string>().empty())) {
        ZelkCoreLog::LogError(TAG, "ExtractCampaignData,  cpDetails IsNullOrEmpty");
        return nullptr;
    }
    if (!details->is_object()) {
        ZelkCoreLog::LogError(TAG, "ExtractCampaignData, jsonCampaignData IsNull");
        return nullptr;
    }
    auto campaign = std::make_shared<CPCampaignInfo>();
    // Every "game_adN" member is read in number order, whatever else the object carries.
    std::vector<int> numbers;
    for (const auto& [name, value] : details->items()) {
        // "game_ad12" passes and gives 12. "game_ad07" is skipped because the name rebuilt from 7
        // would be "game_ad7", a different member. At most six digits are allowed, which keeps
        // stoi within an int.
        if (name.rfind("game_ad", 0) != 0 || name.size() == 7 || name.size() > 13 || name[7] == '0') continue;
        if (name.find_first_not_of("0123456789", 7) == std::string::npos)
            numbers.push_back(std::stoi(name.substr(7)));
    }
    // The JSON object yields names in text order, with "game_ad10" before "game_ad2"; sorting the
    // numbers puts 2 first. The order matters, as GetAnyCPAd prefers the last match.
    std::sort(numbers.begin(), numbers.end());
    for (int i : numbers) {
        const std::string member = "game_ad" + std::to_string(i);
        // Indexing a const object needs an existing member, which holds because each number came
        // from a name found above.
        auto ad = std::make_shared<CrossPromotionAd>((*details)[member].dump(), member);
        ad->campaignUrl = campaignUrl;
        campaign->AddCPAd(std::move(ad));
    }
    auto role = [&](const char* key) {
        // A role that is absent or not a string becomes "", which the setters ignore.
        auto it = details->find(key);
        return it != details->end() && it->is_string() ? it->get<std::string>() : std::string();
    };
    campaign->SetOverallAdKey(role("cp_overall"));
    campaign->SetCategoryAdKey(role("cp_category"));
    campaign->SetBackfillAdKey(role("cp_backfill"));
    return campaign;
}

void CampaignParser::GetCampaignsData(Studios studio, PublishingStores store, Orientaitons orientation,
                                      const std::string& fileName, Callback callback, eng::Behaviour* host) {
    campaignDataCallback = std::move(callback);
    auto fail = [this] {
        if (campaignDataCallback) campaignDataCallback(false, nullptr);
    };
    auto text = eng::Files::Exists(fileName) ? eng::Files::Read(fileName) : std::nullopt;
    if (!text) return fail();
    auto campaign =
        ExtractCampaignData(*text, store, CrossPromotionServer::GetServerUrl(studio, orientation));
    if (!campaign || !host) return fail();
    // The routine gets its own copy of the callback, so it depends neither on this parser staying
    // alive nor on a later call leaving the member unchanged.
    Callback done = campaignDataCallback;
    host->StartRoutine(CPCampaignInfo::DownloadTexturesRoutine(campaign, host, [done, campaign](bool ok) {
        if (done) done(ok, ok ? campaign : nullptr);
    }));
}

}  // namespace game
