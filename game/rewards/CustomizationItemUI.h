#pragma once

#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/framework/ItemState.h"
#include "game/rewards/CustomizationEnums.h"

namespace eng {
class Button;
class Image;
class SceneObject;
class Text;
template <class C>
class FieldTable;
}  // namespace eng

namespace game {

class CustomizationItemSO;
class CustomizationManager;

/// One item button of the customisation grid: its locked, owned, chosen and coming-soon looks, its
/// price or video badge, and the click that wears, buys or unlocks the item.
class CustomizationItemUI : public eng::Behaviour {
public:
    static constexpr const char* AdBadgeText = "Get";
    static constexpr const char* OutOfCashText = "Out of Cash";

    eng::Ref<eng::Button> container;
    eng::Ref<eng::Image> previewImage;
    eng::Ref<eng::SceneObject> lockedState;
    eng::Ref<eng::SceneObject> unlockedState;
    eng::Ref<eng::SceneObject> currentSelectedState;
    eng::Ref<eng::SceneObject> canSelectState;
    eng::Ref<eng::SceneObject> lockedCoins;
    eng::Ref<eng::SceneObject> lockedAds;
    eng::Ref<eng::Text> priceText;
    eng::Ref<eng::Text> adCountText;
    eng::Ref<eng::SceneObject> comingSoon;
    std::shared_ptr<CustomizationItemSO> itemData;
    eng::Ref<CustomizationManager> manager;
    ItemState currentState = ItemState::Locked;
    /// The badge a locked item shows: Coin when the balance covers the price, otherwise Ad.
    UnlockType _unlockType = UnlockType::Coin;

    const std::shared_ptr<CustomizationItemSO>& ItemData() const { return itemData; }

    void Setup(std::shared_ptr<CustomizationItemSO> data, CustomizationManager* manager);
    /// Redraws the looks from the stored state; badges are switched on, never off.
    void RefreshUI();
    void OnClick();
    void OnSelect();
    void Purchase();
    void OnBuy();
    void OnWatchAd();
    void UnlockByAdsState();
    bool IsSelected() const;

    static void Reflect(eng::FieldTable<CustomizationItemUI>& f);

protected:
    void OnDestroy() override;
};

}  // namespace game
