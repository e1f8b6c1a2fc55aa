#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/rewards/CustomizationItemSO.h"
#include "game/rewards/SpinWheelRewardData.h"

namespace eng {
class Button;
class Image;
class SceneObject;
class Text;
template <class C>
class FieldTable;
}  // namespace eng

namespace game {

class SpinWheelManager;

/// Pays the spin wheel's winning segment (coins, the energy drink or an item not owned yet) and shows
/// it on the prize card.
class SpinWheelRewardManager : public eng::Behaviour {
public:
    using ItemList = std::vector<std::shared_ptr<CustomizationItemSO>>;
    /// Coins paid where no item is left to give.
    static constexpr int kFallbackCash = 200;
    static constexpr float kCardSeconds = 5.f;
    static constexpr float kShowSeconds = 0.5f;
    static constexpr float kHideSeconds = 0.3f;

    std::string cashSprite;
    std::string energyDrinkSprite;
    ItemList availableAccessories;
    ItemList availableWatches;
    ItemList availableClothes;
    ItemList availablePets;
    eng::Ref<eng::SceneObject> rewardNotificationPanel;
    eng::Ref<eng::SceneObject> canvasNotification;
    eng::Ref<eng::Image> rewardItemImage;
    eng::Ref<eng::Text> rewardDescriptionText;
    eng::Ref<eng::Button> claimRewardButton;

    /// `position` is the disc's and is not used.
    void GiveReward(const SpinWheelRewardData& reward, eng::Vector3 position = {});
    /// True for kinds without an item list, and for an empty list.
    bool AreAllItemsOfTypeUnlocked(SpinWheelRewardType type) const;
    /// The list of an item kind; null for the others.
    const ItemList* GetItemsByType(SpinWheelRewardType type) const;

    void GiveCashReward(int cashAmount);
    void GiveItemReward(const ItemList* list, const std::string& rewardType);
    void GiveEnergyDrinkReward();
    void UnlockItem(const CustomizationItemSO& item, const std::string& itemType);
    void ShowRewardNotification(const std::string& rewardSprite, const std::string& descriptionText);
    void ShowNotificationPanel();
    void HideRewardNotification();

    static void Reflect(eng::FieldTable<SpinWheelRewardManager>& f);

protected:
    void Start() override;
    void OnDestroy() override;

private:
    eng::Ref<SpinWheelManager> wheelManager;
    /// Set while the card shrinks away: a second claim would restart the shrink from its overshoot.
    bool _hiding = false;
};

}  // namespace game
