/*
 * Shows house ads as large panels and small tiles, from campaign data fetched once the remote
 * value allows it. Setup runs in steps: remote value, campaign file, parsed campaign, then
 * isCPInitialized; a failed step clears isCPInitCallSent so that a later attempt can start. A
 * large request tries Category, Overall and Backfill in turn from its starting kind until a panel
 * takes an ad. A tile request goes straight from its first choice to Backfill. Both share
 * campaignInfo, which owns the ads, and a clicked ad is passed over from then on.
 */
#include "game/services/ZelkCrosspromotionsManager.h"

#include "engine/scene/Resources.h"
#include "engine/ui/RectTransform.h"
#include "game/framework/RemoteValue.h"
#include "game/services/CommonUtils.h"
#include "game/services/CrossPromotionPanel.h"
#include "game/services/CrossPromotionPanelSmall.h"
#include "game/services/CrossPromotionServer.h"
#include "game/services/Invoker.h"
#include "game/services/ZelkCoreLog.h"
#include "game/services/ZelkCoreSDK.h"

namespace game {

namespace {

// The analytics events of one kind of large ad, so that ShowAd and ShowLargeCP can log without
// branching on the kind.
struct KindEvents {
    CPEvents show, noInventory, displayed, click, close, error;
};

// The numbers follow the order of Kind: 0 is Category, 1 is Overall and the rest is Backfill.
// Reordering the enum would log events under the wrong kind.
KindEvents EventsOf(int kind) {
    switch (kind) {
        case 0:
            return {CPEvents::CPCategoryShow,  CPEvents::CPCategoryNoInventory, CPEvents::CPCategoryDisplayed,
                    CPEvents::CPCategoryClick, CPEvents::CPCategoryClose,       CPEvents::CPCategoryError};
        case 1:
            return {CPEvents::CPOverallShow,  CPEvents::CPOverallNoInventory, CPEvents::CPOverallDisplayed,
                    CPEvents::CPOverallClick, CPEvents::CPOverallClose,       CPEvents::CPOverallError};
        default:
            return {CPEvents::CPBackfillShow,  CPEvents::CPBackfillNoInventory, CPEvents::CPBackfillDisplayed,
                    CPEvents::CPBackfillClick, CPEvents::CPBackfillClose,       CPEvents::CPBackfillError};
    }
}

// The switch lives in the kit's settings, not in this manager. Missing settings read as off, so
// code past this check may use the settings pointer.
bool UseCrossPromotion() {
    auto settings = ZelkCoreSDK::coreSettings();
    return settings && settings->useCrossPromotion;
}

void SetUseCrossPromotion(bool on) {
    if (auto settings = ZelkCoreSDK::coreSettings()) settings->useCrossPromotion = on;
}

// Callers may pass an empty callback; calling an empty std::function would throw.
void Answer(const std::function<void(bool)>& callback, bool value) {
    if (callback) callback(value);
}

}  // namespace

void ZelkCrosspromotionsManager::Start() {
    activeSmallAds.clear();
}

// Undoes the subscription made in InitCrossPromotions, so that a remote update does not reach a
// destroyed manager.
void ZelkCrosspromotionsManager::OnDestroy() {
    ZelkCoreSDK::UnSubscribeRemoteConfigsUpdatedEvent(
        this, &ZelkCrosspromotionsManager::OnRemoteConfigsUpdatedCallback);
}

// Only subscribes; the download starts from the callback, once a remote value permits it.
void ZelkCrosspromotionsManager::InitCrossPromotions() {
    ++_initCalls;
    if (isCPInitialized) return ZelkCoreLog::Log(TAG, "CP API already initialized...");
    ZelkCoreSDK::SubscribeRemoteConfigsUpdatedEvent(
        this, &ZelkCrosspromotionsManager::OnRemoteConfigsUpdatedCallback);
}

void ZelkCrosspromotionsManager::OnRemoteConfigsUpdatedCallback() {
    ZelkCoreLog::Log(TAG, "OnRemoteConfigsUpdatedCallback", true);
    // A missing key and unreadable text both end as -1, which turns house ads off below. A value
    // such as 3 turns them on, unless it equals noShowRemoteValue.
    cpRemoteValue = RemoteValue::IntOr(ZelkCoreSDK::GetRemoteConfigsValueAsString("cpGame", "-1"), -1);
    ZelkCoreLog::Log(TAG, "RemoteConfigsValue: defaultCPRemoteValue: " + std::to_string(cpRemoteValue));
    if (cpRemoteValue != noShowRemoteValue && cpRemoteValue >= 0) {
        SetUseCrossPromotion(true);
        InitInternal();
    } else {
        SetUseCrossPromotion(false);
    }
}

// Can be called repeatedly, from remote updates and from delayed retries. The gates let one
// attempt run at a time and none after success. initRequestCount grows only when an attempt really
// starts, and ShowAd derives its retry delay from it.
void ZelkCrosspromotionsManager::InitInternal() {
    if (isCPInitialized) return ZelkCoreLog::Log(TAG, "CP API already initialized...");
    if (cpRemoteValue == noShowRemoteValue) return ZelkCoreLog::Log(TAG, "CP not allowed from RC..");
    if (isCPInitCallSent) return ZelkCoreLog::Log(TAG, "CP API already initializing...");
    if (!UseCrossPromotion()) return;
    activeSmallAds.clear();
    ++initRequestCount;
    isCPInitCallSent = true;
    CPEventsHandler::Log(CPEvents::Initialize);
    auto settings = ZelkCoreSDK::coreSettings();
    cpFileDownlaoder = std::make_unique<CampaignDownloader>();
    // The download may finish after this manager is destroyed. The Ref then yields null and the
    // answer is dropped.
    eng::Ref<ZelkCrosspromotionsManager> self(this);
    cpFileDownlaoder->FetchCampaignsFromServer(
        CrossPromotionServer::GetServerUrl(settings->currentStudio, settings->currentOrientation),
        [self](bool ok, std::string fileName) {
            if (auto* m = self.Get()) m->CampaignFileReadyCallback(ok, fileName);
        },
        this);
}

// Second step of the setup. On success isCPInitCallSent stays up while the file is parsed, so no
// second download starts in the meantime.
void ZelkCrosspromotionsManager::CampaignFileReadyCallback(bool ok, const std::string& fileName) {
    if (!ok) {
        CPEventsHandler::Log(CPEvents::FetchCampaignsError);
        ZelkCoreLog::LogError(TAG, "CampaignFileReadyCallback : Downloading and LoadDisk failed...");
        // A file that could not be had leaves the way open for a later attempt.
        isCPInitCallSent = false;
        return;
    }
    CPEventsHandler::Log(CPEvents::CampaignsFileReady);
    CPEventsHandler::Log(CPEvents::LoadCampaignData);
    auto settings = ZelkCoreSDK::coreSettings();
    cpFileParser = std::make_unique<CampaignParser>();
    eng::Ref<ZelkCrosspromotionsManager> self(this);
    cpFileParser->GetCampaignsData(
        settings->currentStudio, settings->currentStore, settings->currentOrientation, fileName,
        [self](bool done, std::shared_ptr<CPCampaignInfo> campaign) {
            if (auto* m = self.Get()) m->CampaignDataReadyCallback(done, std::move(campaign));
        },
        this);
}

void ZelkCrosspromotionsManager::CampaignDataReadyCallback(bool ok,
                                                           std::shared_ptr<CPCampaignInfo> campaign) {
    // Success without a campaign is treated as a failure. isCPInitialized therefore goes up only
    // together with a non-null campaignInfo, which the tile methods use without a check.
    if (ok && campaign) {
        campaignInfo = std::move(campaign);
        isCPInitialized = true;
        isCPInitCallSent = false;
        CPEventsHandler::Log(CPEvents::CampaignDataReady);
        return;
    }
    ZelkCoreLog::LogError(TAG, "CampaignParserCallback : Downloading and LoadDisk failed...");
    CPEventsHandler::Log(CPEvents::CampaignDataError);
    // An image that failed to arrive may arrive next time; a stuck flag would end house ads for the run.
    isCPInitCallSent = false;
}

// Answers displayCallback with false when no ad comes up. closedCallback and clickedCallback are
// handed only to a displayed panel, so a caller must not wait for a close after a false answer.
void ZelkCrosspromotionsManager::ShowCrossPromotionAd(std::function<void(bool)> displayCallback,
                                                      std::function<void()> closedCallback,
                                                      std::function<void()> clickedCallback) {
    ZelkCoreLog::Log(TAG, "ShowCrossPromotionAd");
    if (!UseCrossPromotion()) {
        ZelkCoreLog::Log(TAG, "CrossPromotion module is not active.");
        return Answer(displayCallback, false);
    }
    if (cpRemoteValue == noShowRemoteValue) {
        ZelkCoreLog::Log(TAG, "RemoteCP value set for NoShow, wont Show CP");
        return Answer(displayCallback, false);
    }
    // The test is strictly greater, so a request with the counter equal to MaxAdsCounter still
    // goes through.
    if (currentAdCounter > MaxAdsCounter) {
        ZelkCoreLog::Log(TAG, "MaxCPAds limit reached, wont Show CP");
        return Answer(displayCallback, false);
    }
    // With a frequency of 3, counters 0, 3 and 6 start at Overall and the others at Category. The
    // frequency must not be zero. The counter then advances for every request that gets this far,
    // even if no ad is found.
    const Kind kind = currentAdCounter % overallLargeFrequency == 0 ? Kind::Overall : Kind::Category;
    ++currentAdCounter;
    ShowAd(kind, {std::move(displayCallback), std::move(closedCallback), std::move(clickedCallback)});
}

// Tries one kind and passes the request on when it has nothing to show. The request is moved along
// the chain, so a single place ends up answering it.
void ZelkCrosspromotionsManager::ShowAd(Kind kind, Request request) {
    const KindEvents events = EventsOf(static_cast<int>(kind));
    if (!isCPInitialized) {
        ZelkCoreLog::Log(TAG, "CrossPromotion API not initialized yet...");
        // The wait grows with the attempts already started: none gives 0 seconds, two give 20.
        // Several queued retries do no harm, since InitInternal returns while an attempt runs or
        // after one has succeeded. The current request is not kept for the retry; it is answered
        // with false right away.
        if (kind != Kind::Backfill)
            Invoker::Invoke(
                this, [this] { InitInternal(); }, static_cast<float>(initRequestCount) * 10.f);
        Answer(request.displayed, false);
        return CPEventsHandler::Log(events.error);
    }
    CPEventsHandler::Log(events.show);
    if (!campaignInfo) {
        if (kind == Kind::Category) ZelkCoreLog::Log(TAG, "ShowCategoryAd, campaign data not available...");
        if (kind == Kind::Overall) ZelkCoreLog::Log(TAG, "ShowOverallAd, campaign data not available...");
        Answer(request.displayed, false);
        return CPEventsHandler::Log(events.error);
    }
    // Backfill is asked with false for a large panel; the tiles ask with true.
    CrossPromotionAdGeneric* ad = kind == Kind::Category  ? campaignInfo->GetCategoryCP()
                                  : kind == Kind::Overall ? campaignInfo->GetOverallCP()
                                                          : campaignInfo->GetBackfillCP(false);
    const bool clicked = ad && ad->GetClickedStatus();
    // Large ads have to pass both tests, not clicked and still displayable. A null ad skips the
    // log text below but takes the same fallback.
    if (ad && !clicked && ad->CanDisplay()) return ShowLargeCP(kind, ad, std::move(request));
    if (ad) {
        static const char* const kClicked[] = {"Level Ad already clicked, will show Overall instead...",
                                               "Overall Ad already clicked, will show BackfillCP instead...",
                                               "Backfill Ad already clicked, no ad to show..."};
        static const char* const kMaxed[] = {
            "Level Ad already max show reached, will show Overall instead...",
            "Overall Ad already max show reached, will show backfill instead...",
            "Backfill Ad already max show reached, no ad to show..."};
        // Both tables are indexed by Kind, so their entries must stay in the order Category,
        // Overall, Backfill.
        ZelkCoreLog::Log(TAG, (clicked ? kClicked : kMaxed)[static_cast<int>(kind)]);
    }
    CPEventsHandler::Log(events.noInventory);
    FallBack(kind, std::move(request));
}

// Category leads to Overall and Overall to Backfill. Backfill has no successor, which ends the
// recursion with a false answer.
void ZelkCrosspromotionsManager::FallBack(Kind kind, Request request) {
    if (kind == Kind::Category) return ShowAd(Kind::Overall, std::move(request));
    if (kind == Kind::Overall) return ShowAd(Kind::Backfill, std::move(request));
    Answer(request.displayed, false);
}

// Builds the panel for the current orientation and fills it. A missing prefab, a missing panel
// component or a failed fill all count as no inventory and move the request to the next kind.
void ZelkCrosspromotionsManager::ShowLargeCP(Kind kind, CrossPromotionAdGeneric* ad, Request request) {
    const KindEvents events = EventsOf(static_cast<int>(kind));
    auto settings = ZelkCoreSDK::coreSettings();
    const std::string name =
        "CP_AD_Large_" + CommonUtils::GetPublishingStoreTitle(settings->currentOrientation);
    auto noInventory = [this, kind, events](Request r) {
        CPEventsHandler::Log(events.noInventory);
        FallBack(kind, std::move(r));
    };
    eng::SceneObject* object = eng::Resources::Exists(name) ? eng::Resources::Instantiate(name) : nullptr;
    CrossPromotionPanel* panel = object ? object->GetComponent<CrossPromotionPanel>() : nullptr;
    if (!panel) {
        if (object) world().Destroy(object);
        return noInventory(std::move(request));
    }
    // Kept inactive while it is filled, so a half-filled panel is never on screen; after a failed
    // fill it stays inactive until it is destroyed.
    object->SetActive(false);
    if (!panel->SetCrossPromotionAd(ad)) {
        world().Destroy(object, 0.15f);
        return noInventory(std::move(request));
    }
    object->SetActive(true);
    CPEventsHandler::Log(events.displayed);
    if (request.displayed) request.displayed(true);
    // Marked only after the panel has accepted the ad, so a failed fill does not count as a show.
    ad->SetShowStatus();
    // The campaign keeps the ad alive for the run; the panel may outlive a scene, the campaign cannot go.
    std::shared_ptr<CPCampaignInfo> keep = campaignInfo;
    // The callbacks are copied into the handlers because request ends with this method, while the
    // panel reports later.
    panel->DisplayAd(
        [events, closed = request.closed] {
            CPEventsHandler::Log(events.close);
            if (closed) closed();
        },
        [keep, ad, events, clicked = request.clicked] {
            // The ad is marked before the caller's callback runs, so a new request made from
            // inside that callback already sees it as clicked.
            ad->SetClickedStatus(true);
            CPEventsHandler::Log(events.click);
            if (clicked) clicked();
        });
}

// The common gate of all tile methods. It answers the callback itself when it refuses, so callers
// simply return and must not answer again. The first matching reason is the one logged.
bool ZelkCrosspromotionsManager::TilesRefused(const std::function<void(bool)>& shown) {
    const char* why = nullptr;
    if (!isCPInitialized)
        why = "CP API not initialized, wont show";
    else if (!UseCrossPromotion())
        why = "CrossPromotion module is not active.";
    else if (cpRemoteValue == noShowRemoteValue)
        why = "CP index set to noShowRemoteValue, wont show";
    else if (cpRemoteValue < allCPsRemoteValue)
        why = "CP index set to only backfill, wont show";
    if (!why) return false;
    ZelkCoreLog::Log(TAG, why);
    Answer(shown, false);
    return true;
}

void ZelkCrosspromotionsManager::ShowOverallCP_Small(eng::SceneObject* parent,
                                                     std::function<void(bool)> shownCallback,
                                                     std::function<void()> clickedCallback) {
    ShowSmall(true, parent, std::move(shownCallback), std::move(clickedCallback));
}

void ZelkCrosspromotionsManager::ShowLevelCP_Small(eng::SceneObject* parent,
                                                   std::function<void(bool)> shownCallback,
                                                   std::function<void()> clickedCallback) {
    ShowSmall(false, parent, std::move(shownCallback), std::move(clickedCallback));
}

// Puts one tile under parent, replacing the tiles already there. An ad that is missing or already
// clicked hands the same tile object on to Backfill, so nothing is instantiated twice.
void ZelkCrosspromotionsManager::ShowSmall(bool overall, eng::SceneObject* parent,
                                           std::function<void(bool)> shown, std::function<void()> clicked) {
    if (TilesRefused(shown)) return;
    eng::RectTransform* parentRect = parent ? parent->GetComponent<eng::RectTransform>() : nullptr;
    if (parent) {
        // Old tiles are collected first, because destroying a child while walking the parent's
        // child list would change that list.
        std::vector<eng::SceneObject*> old;
        for (eng::Transform* child : parent->transform().children())
            if (child->gameObject().GetComponent<CrossPromotionPanelSmall>())
                old.push_back(&child->gameObject());
        for (eng::SceneObject* o : old) {
            o->SetActive(false);
            world().DestroyImmediate(o);
        }
    }
    CPEventsHandler::Log(overall ? CPEvents::CPOverallSmallShow : CPEvents::CPCategorySmallShow);
    eng::SceneObject* tile =
        eng::Resources::Exists("CP_AD_Small") ? eng::Resources::Instantiate("CP_AD_Small") : nullptr;
    if (!tile) return;
    CrossPromotionAdGeneric* ad = overall ? campaignInfo->GetOverallCP() : campaignInfo->GetCategoryCP();
    if (!ad || ad->GetClickedStatus()) {
        const char* who = overall ? "Overall CP" : "Level CP";
        ZelkCoreLog::Log(
            TAG, std::string(who) + (ad ? " already clicked" : " not found") +
                     (overall ? ", will show backfill instead..." : ", will show Backfill instead..."));
        return ShowBackfillCP_Small(tile, parentRect, std::move(shown), std::move(clicked));
    }
    Answer(shown, FillTile(tile, parentRect, ad,
                           overall ? CPEvents::CPOverallSmallClick : CPEvents::CPCategorySmallClick,
                           std::move(clicked)));
}

// Takes over the tile made by ShowSmall. It is the last choice, so with no usable ad the tile is
// destroyed and the answer is false.
void ZelkCrosspromotionsManager::ShowBackfillCP_Small(eng::SceneObject* tile, eng::RectTransform* parent,
                                                      std::function<void(bool)> shown,
                                                      std::function<void()> clicked) {
    if (TilesRefused(shown)) return;
    CPEventsHandler::Log(CPEvents::CPBackfillSmallShow);
    if (!tile) return;
    CrossPromotionAdGeneric* ad = campaignInfo->GetBackfillCP(true);
    if (!ad || ad->GetClickedStatus()) {
        ZelkCoreLog::Log(TAG,
                         ad ? "Backfill CP already clicked, wont show" : "Backfill CP not found, wont show");
        world().Destroy(tile);
        return Answer(shown, false);
    }
    Answer(shown, FillTile(tile, parent, ad, CPEvents::CPBackfillSmallClick, std::move(clicked)));
}

// Owns the tile's fate: it is either activated and tracked, or destroyed with a false result, so
// callers have nothing to clean up.
bool ZelkCrosspromotionsManager::FillTile(eng::SceneObject* tile, eng::RectTransform* parent,
                                          CrossPromotionAdGeneric* ad, CPEvents clickEvent,
                                          std::function<void()> clicked) {
    auto* small = tile->GetComponent<CrossPromotionPanelSmall>();
    if (!small || !small->SetCrossPromotionAd(ad, parent)) {
        world().Destroy(tile);
        return false;
    }
    tile->SetActive(true);
    activeSmallAds.emplace_back(small);
    // The click handler can outlive the tile, so it holds a Ref that may turn null. The ad is a
    // raw pointer owned by the campaign, and the captured campaignInfo keeps it valid even if the
    // manager is gone.
    eng::Ref<eng::SceneObject> tileRef(tile);
    std::shared_ptr<CPCampaignInfo> keep = campaignInfo;
    small->DisplayAd([keep, ad, tileRef, clickEvent, clicked] {
        ad->SetClickedStatus(true);
        if (eng::SceneObject* t = tileRef.Get()) t->SetActive(false);
        CPEventsHandler::Log(clickEvent);
        if (clicked) clicked();
    });
    return true;
}

void ZelkCrosspromotionsManager::HideCP_Small() {
    // The list can still hold tiles that ShowSmall destroyed when it replaced them; their Refs
    // give null and are skipped.
    for (auto& tile : activeSmallAds)
        if (CrossPromotionPanelSmall* t = tile.Get()) t->HideAd(false);
    activeSmallAds.clear();
}

}  // namespace game
