#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/rewards/PopupOutfitItem.h"

namespace eng {
class Button;
class CanvasGroup;
class Image;
class Transform;
template <class C>
class FieldTable;
}  // namespace eng

namespace game {

/// Offers one outfit not unlocked yet, picked at random, for a rewarded video; the granted outfit is
/// put on, shown large for a moment, and the popup closes. A skip may show an interstitial.
class UI_PopUp_SpecialOutfits : public eng::Behaviour {
public:
    static constexpr const char* RewardedPlacement = "SpecialOutfits";
    static constexpr const char* SkipPlacement = "SpecialOutfitSkip";
    static constexpr float CloseButtonDelay = 2.2f;
    static constexpr float CloseSeconds = 0.5f;

    eng::Ref<eng::Button> closeBtn;
    eng::Ref<eng::Button> rAdBtn;
    /// The offered outfit's picture.
    eng::Ref<eng::Image> sprite;
    /// Grows and shrinks to show the granted outfit.
    eng::Ref<eng::Transform> rewardPreview;
    eng::Ref<eng::Image> rewardPreviewIcon;
    eng::Ref<eng::CanvasGroup> panelCanvas;
    /// The popup body, shrunk on close.
    eng::Ref<eng::Transform> container;
    /// The candidates still locked when the popup opened.
    std::vector<PopupOutfitItem> items;
    int selectedOutfit = -1;

    /// Keeps the locked outfits of `allItems` (filtered in place) and offers one of them; with none
    /// locked the popup closes at once, since it has nothing to offer.
    void Init(std::vector<PopupOutfitItem>& allItems);
    void OnClickRAd();
    void OnClickClose();
    void ClosePanel();
    /// The offered outfit; null before Init or when none was left.
    const PopupOutfitItem* Offered() const;

    static void Reflect(eng::FieldTable<UI_PopUp_SpecialOutfits>& f);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    static void RewardUser(eng::Ref<UI_PopUp_SpecialOutfits> self, PopupOutfitItem outfit);
    bool _closing = false;
    bool _closed = false;
};

}  // namespace game
