#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "game/rewards/PopupOfferItem.h"

namespace eng {
class Behaviour;
class Button;
class Image;
class SceneObject;
class Transform;
template <class C>
class FieldTable;
}  // namespace eng

namespace game {

class OfferItem;

/// The row of offer cards a panel carries: each card an item the player has not unlocked yet, or once
/// 300 coins when items run short, granted for a rewarded video. Held by its panel, not a component;
/// a reward that arrives after the panel is gone is still granted.
struct PanelOffers {
    static constexpr int CashReward = 300;
    static constexpr float PreviewScale = 2.25f;
    static constexpr float PreviewGrowSeconds = 0.5f;
    static constexpr float PreviewHoldSeconds = 2.f;
    /// Real seconds between a grant and the host's second callback.
    static constexpr float LateCallbackDelay = 3.f;

    using Callbacks = std::vector<std::function<void()>>;

    /// The host's name in analytics paths, and the rewarded placement.
    std::string LOGSTRING;
    std::string cashSprite;
    /// The candidate items; filtered in place.
    std::vector<PopupOfferItem> customizationItems;
    /// The cards, in display order.
    std::vector<eng::Ref<OfferItem>> customizationOffers;
    /// The reward preview layer, hidden until an item is granted.
    eng::Ref<eng::SceneObject> rewardParent;
    /// The part of the preview that grows and shrinks.
    eng::Ref<eng::Transform> rewardPreview;
    eng::Ref<eng::Image> rewardIcon;
    /// An offer of this strip has been granted.
    bool isRewarded = false;
    /// The rewarded button pressed last.
    eng::Ref<eng::Button> lastClicked;

    /// Fills the cards: locked items in random order, then one coin card, the rest hidden.
    void SetOffers(std::vector<PopupOfferItem>& allItems, const std::vector<eng::Ref<OfferItem>>& allOffers);
    /// Binds every card's rewarded button. `host` holds this strip in its member `strip`; a reward that
    /// arrives after the host is gone still grants the item and runs the callbacks.
    template <class Host>
    void SetListeners(Host& host, PanelOffers Host::*strip, Callbacks onRewardReceived) {
        eng::Ref<Host> owner(&host);
        BindCards(
            &host,
            [owner, strip]() -> PanelOffers* {
                Host* h = owner.Get();
                return h ? &(h->*strip) : nullptr;
            },
            std::move(onRewardReceived));
    }
    /// Removes every listener of every card's rewarded button.
    void ClearOffers();
    /// Switches every card's rewarded button off.
    void DisableOffers();

    static void Reflect(eng::FieldTable<PanelOffers>& f);

private:
    using Resolver = std::function<PanelOffers*()>;
    void BindCards(eng::Behaviour* owner, Resolver self, Callbacks onRewardReceived);
    static void OnClickRAd(const Resolver& self, std::shared_ptr<CustomizationItemSO> item,
                           const Callbacks& onRewardReceived);
    static void OnReward(const Resolver& self, const std::string& logString,
                         const std::shared_ptr<CustomizationItemSO>& item, const Callbacks& onRewardReceived);
    void RewardItem(const CustomizationItemSO& item);
    void SwitchOffLastClicked();
};

}  // namespace game
