#pragma once

#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "game/rewards/PurchaseType.h"

namespace eng {
class Button;
class Image;
class Text;
template <class C>
class FieldTable;
}  // namespace eng

namespace game {

class BuildModeCategoryItemData;

/// A variant button of the build-mode panel: shows whether the variant is chosen, owned or what it
/// costs, and chooses or buys it when clicked.
class BuildModeCategoryItem : public eng::Behaviour {
public:
    /// Icons wider than this keep the button's own size.
    static constexpr float kMaxNativeWidth = 200.f;
    static constexpr const char* kAdPlacement = "BuildMode";

    eng::Ref<eng::Button> button;
    eng::Ref<eng::Image> itemImage;
    eng::Ref<eng::SceneObject> adContainer, cashContainer;
    eng::Ref<eng::Text> cashAmount;
    eng::Ref<eng::SceneObject> selectedContainer;
    std::shared_ptr<BuildModeCategoryItemData> _itemData;
    /// How a click obtains the variant while it is locked; None: a click does nothing.
    PurchaseType _purchaseType = PurchaseType::None;

    void Init(std::shared_ptr<BuildModeCategoryItemData> itemData);
    void SetUIState();
    void SetPurchaseType();
    /// The click.
    void Select();
    /// The variant is owned but no longer chosen.
    void DeSelect();
    void BuyWithCash();
    void BuyWithAd();
    void PurchaseSuccess();
    /// The purchase's end, also when the button is gone by then (the ad's reward comes later).
    static void PurchaseSuccess(std::shared_ptr<BuildModeCategoryItemData> data,
                                eng::Ref<BuildModeCategoryItem> button);

    static void Reflect(eng::FieldTable<BuildModeCategoryItem>& f);

private:
    /// Un-chooses the listed choice and makes this button the chosen one.
    void BecomeChosen();
};

}  // namespace game
