#pragma once

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/platform/Preferences.h"
#include "game/framework/EventManager.h"
#include "game/rewards/PopupOfferItem.h"
#include "game/rewards/RewardsTypes.h"
#include "game/services/ZelkAnalyticsManager.h"
#include "game/services/ZelkCoreSDK.h"
#include "tests/game/services/ZelkCoreWrapperTestFixture.h"

namespace game::test {

/// Offers over the ads facade with a scripted kit: the test says which item ids are locked, answers the
/// rewarded video by hand, and reads the selections, coins and design events that follow.
class OfferFixture : public FacadeFixture {
protected:
    OfferFixture() {
        RegisterRewardsTypes();
        eng::Preferences::Open(tw.dataDir() / eng::Preferences::kFileName);
        ZelkCoreSDK::isInitialized = true;
        EventManager::Customization::GetItemState.Attach(this, [this](std::string id) {
            return locked.count(id) ? ItemState::Locked : ItemState::Unlocked;
        });
        EventManager::Customization::SelectItem.Attach(this,
                                                       [this](std::string id) { selected.push_back(id); });
        EventManager::Economy::AddCash.Attach(
            this, [this](int amount, eng::Vector3, eng::Transform*, CanvasType) { coins.push_back(amount); });
        ZelkAnalyticsManager::OnLogDesignEvent.Attach(this, [this](std::string e) { design.push_back(e); });
    }
    ~OfferFixture() override {
        EventManager::Customization::GetItemState.DetachOwner(this);
        EventManager::Customization::SelectItem.DetachOwner(this);
        EventManager::Economy::AddCash.DetachOwner(this);
        ZelkAnalyticsManager::OnLogDesignEvent.DetachOwner(this);
        ZelkCoreSDK::isInitialized = false;
    }

    /// Offers "Item1".."ItemN", each priced 10 times its number.
    static std::vector<PopupOfferItem> Offers(int n) {
        std::vector<PopupOfferItem> offers;
        for (int i = 1; i <= n; ++i) {
            auto item = std::make_shared<CustomizationItemSO>();
            item->itemId = "Item" + std::to_string(i);
            item->previewImage = "Customization/Mom_Hat_Pink";
            item->price = 10 * i;
            offers.push_back({item, "Title" + std::to_string(i)});
        }
        return offers;
    }
    void LockFirst(int n) {
        locked.clear();
        for (int i = 1; i <= n; ++i)
            locked.insert("Item" + std::to_string(i));
    }
    /// The kit and the facade, with a rewarded video ready whose answer the test gives.
    void StartAds() {
        StartKit();
        MakeFacade();
        kit->scripted = true;
        kit->loaded.insert(ZelkAdType::RewardedVideo);
    }
    /// Answers the rewarded video asked for last; false when none was asked for.
    bool AnswerVideo(bool granted) {
        if (!kit || !kit->reward) return false;
        std::exchange(kit->reward, {})(granted);
        if (kit->shown) std::exchange(kit->shown, {})(true);
        tw.Step();
        return true;
    }
    bool Saw(const std::string& event) const {
        return std::find(design.begin(), design.end(), event) != design.end();
    }

    std::set<std::string> locked;
    std::vector<std::string> selected;
    std::vector<int> coins;
    std::vector<std::string> design;
};

}  // namespace game::test
