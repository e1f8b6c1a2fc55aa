#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/time/tween/TweenHandle.h"
#include "game/rewards/PopupOfferItem.h"

namespace eng {
class Button;
class CanvasGroup;
class Image;
class RectTransform;
class Text;
class Transform;
template <class C>
class FieldTable;
}  // namespace eng

namespace game {

class OfferItem;

/// The rotation's special deals: cards of items not unlocked yet in random order, then coin deals that
/// grow by 50 coins a card, each granted for a rewarded video; a granted deal closes the popup.
class UI_PopUp_SpecialDeal : public eng::Behaviour {
public:
    static constexpr int CoinStep = 50;
    static constexpr float IconBob = 20.f;
    static constexpr float CloseSeconds = 0.3f;
    static constexpr float PreviewScale = 2.f;

    /// The deal items after filtering.
    std::vector<PopupOfferItem> items;
    eng::Ref<eng::Text> titleText;
    /// The card area: hidden when a deal is granted, shrunk on close, moved aside for the square banner.
    eng::Ref<eng::RectTransform> container;
    eng::Ref<eng::Button> closeBtn;
    eng::Ref<eng::Transform> rewardPreview;
    eng::Ref<eng::Image> rewardIcon;
    std::string cashSprite;
    eng::Ref<eng::CanvasGroup> panelCanvas;
    std::vector<eng::Ref<OfferItem>> offers;
    eng::SequenceHandle animSeq;
    bool _atDayStart = false;

    /// Fills the cards from `allItems`, which is filtered and shuffled in place.
    void Init(std::vector<PopupOfferItem>& allItems, bool atDayStart);
    void OnClickRAd(std::shared_ptr<CustomizationItemSO> item);
    void OnClickBuy(std::shared_ptr<CustomizationItemSO> item);
    void OnClickClose();
    void ClosePanel();
    bool isClosing() const { return _closing; }

    static void Reflect(eng::FieldTable<UI_PopUp_SpecialDeal>& f);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    /// "SpecialDeals" or "DayStartDeals" by the form.
    std::string FormName() const;
    void FillCards();
    void StartIconBob();
    void BindButtons();
    static void RewardItem(eng::Ref<UI_PopUp_SpecialDeal> self, const CustomizationItemSO& item);
    static void RewardCash(eng::Ref<UI_PopUp_SpecialDeal> self, int cash);
    bool _closing = false;
    bool _closed = false;
};

}  // namespace game
