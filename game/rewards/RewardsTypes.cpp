/*
 * Makes the enums and classes of the rewards code known by name to the engine's type registry.
 * RegisterRewardsTypes does its work once: it first brings in the interaction types, then the enum
 * names, then the classes with their bases. The order that matters among the classes is base
 * before derived. A new rewards class needs its include and a Register line here, while its fields
 * are listed in its own Reflect.
 */
#include "game/rewards/RewardsTypes.h"

#include "engine/core/Reflection.h"
#include "game/framework/GameEnumNames.h"
#include "game/interaction/InteractionTypes.h"
#include "game/rewards/AggressiveAdsManager.h"
#include "game/rewards/BuildItemType.h"
#include "game/rewards/BuildModeTypes.h"
#include "game/rewards/CashRewarded.h"
#include "game/rewards/CategoryTabUI.h"
#include "game/rewards/CharacterCustomization.h"
#include "game/rewards/CustomizationEnums.h"
#include "game/rewards/CustomizationItemSO.h"
#include "game/rewards/CustomizationItemUI.h"
#include "game/rewards/CustomizationManager.h"
#include "game/rewards/InAppReviewManager.h"
#include "game/rewards/InteractableSpinWheel.h"
#include "game/rewards/InternetConnectivityDetector.h"
#include "game/rewards/Objective_SpecialDeals.h"
#include "game/rewards/OfferItem.h"
#include "game/rewards/OffersBoard.h"
#include "game/rewards/PanelOffers.h"
#include "game/rewards/PetManager.h"
#include "game/rewards/PopUpRotation.h"
#include "game/rewards/PopUps.h"
#include "game/rewards/PopupOutfitItem.h"
#include "game/rewards/QuickTask.h"
#include "game/rewards/SpinWheelManager.h"
#include "game/rewards/SpinWheelRewardManager.h"
#include "game/rewards/UI_BasePopup.h"
#include "game/rewards/UI_Customization.h"
#include "game/rewards/UI_InternetConnectivity.h"
#include "game/rewards/UI_PopUp_QuickTask.h"
#include "game/rewards/UI_PopUp_RateUs.h"
#include "game/rewards/UI_PopUp_SpecialDeal.h"
#include "game/rewards/UI_PopUp_SpecialOutfits.h"
#include "game/rewards/UI_PopupSpinWheel.h"
#include "game/rewards/UI_PopupWhack.h"
#include "game/rewards/UI_RelaxPanel.h"
#include "game/rewards/UI_Shop.h"
#include "game/rewards/UI_TutorialCustomization.h"
#include "game/rewards/UI_XpRoad.h"
#include "game/rewards/XpRewardData.h"
#include "game/rewards/XpRewardItem.h"

namespace game {

// Each of these lines has a matching Register...Names call in the function below. A new enum needs
// both, built from the same value list that declares it, so that names and numbers cannot drift
// apart.
GAME_ENUM_NAMES(BuildItemType, GAME_BUILD_ITEM_TYPE_VALUES)
GAME_ENUM_NAMES(UnlockType, GAME_UNLOCK_TYPE_VALUES)
GAME_ENUM_NAMES(CategoryType, GAME_CATEGORY_TYPE_VALUES)
GAME_ENUM_NAMES(CharacterType, GAME_CHARACTER_TYPE_VALUES)
GAME_ENUM_NAMES(CustomizationCharacter, GAME_CUSTOMIZATION_CHARACTER_VALUES)
GAME_ENUM_NAMES(CustomizationItems, GAME_CUSTOMIZATION_ITEMS_VALUES)
GAME_ENUM_NAMES(PopUps, GAME_POP_UPS_VALUES)
GAME_ENUM_NAMES(SpinWheelRewardType, GAME_SPIN_WHEEL_REWARD_TYPE_VALUES)

void RegisterRewardsTypes() {
    // The flag is set before the work starts, so a repeated call, or one made from within the
    // registrations below, returns at once and nothing is registered twice.
    static bool done = false;
    if (done) return;
    done = true;
    // The spin wheel is an interactable: its base's fields must be known first.
    RegisterInteractionTypes();
    // The enum names go in ahead of the classes, so they are already there for fields of those
    // types.
    RegisterBuildItemTypeNames();
    RegisterUnlockTypeNames();
    RegisterCategoryTypeNames();
    RegisterCharacterTypeNames();
    RegisterCustomizationCharacterNames();
    RegisterCustomizationItemsNames();
    RegisterPopUpsNames();
    RegisterSpinWheelRewardTypeNames();
    // Taken by reference, so that the entries land in the shared registry and not in a copy.
    auto& r = eng::TypeRegistry::Instance();
    r.Register<InternetConnectivityDetector, eng::Behaviour>("InternetConnectivityDetector");
    // There are two forms: data types are registered by name alone, components with the base class
    // they extend. The text repeats the class name and is what the registry knows the type by, so
    // renaming a class means deciding whether this text changes too.
    r.Register<CustomizationItemSO>("CustomizationItemSO");
    r.Register<CustomizationCategorySO>("CustomizationCategorySO");
    r.Register<CharacterCustomizationSO>("CharacterCustomizationSO");
    r.Register<ItemsMapping>("ItemsMapping");
    r.Register<CustomizationMapping>("CustomizationMapping");
    r.Register<CharacterCustomization, eng::Behaviour>("CharacterCustomization");
    r.Register<CustomizationManager, eng::Behaviour>("CustomizationManager");
    r.Register<PetManager, eng::Behaviour>("PetManager");
    r.Register<CategoryTabUI, eng::Behaviour>("CategoryTabUI");
    r.Register<CustomizationItemUI, eng::Behaviour>("CustomizationItemUI");
    r.Register<UI_Customization, eng::Behaviour>("UI_Customization");
    r.Register<UI_TutorialCustomization, eng::Behaviour>("UI_TutorialCustomization");
    // The build-mode classes have their own function. Called from here, it falls under the same
    // once-only flag.
    RegisterBuildModeTypes();
    r.Register<PopupOfferItem>("PopupOfferItem");
    r.Register<PanelOffers>("PanelOffers");
    r.Register<OfferItem, eng::Behaviour>("OfferItem");
    r.Register<AggressiveAdsManager, eng::Behaviour>("AggressiveAdsManager");
    // Its deals use PopupOfferItem, registered above, while its outfits use PopupOutfitItem, which
    // follows further down. Element types are thus not kept in front of their users the way bases
    // are.
    r.Register<PopUpRotation, eng::Behaviour>("PopUpRotation");
    // Must stay above the Whack and spin wheel popups, which name it as their base.
    r.Register<UI_BasePopup, eng::Behaviour>("UI_BasePopup");
    r.Register<UI_PopupWhack, UI_BasePopup>("UI_PopupWhack");
    r.Register<UI_PopupSpinWheel, UI_BasePopup>("UI_PopupSpinWheel");
    r.Register<UI_PopUp_SpecialDeal, eng::Behaviour>("UI_PopUp_SpecialDeal");
    // Extends the special deals popup and not Behaviour directly, so it has to follow that line.
    r.Register<Objective_SpecialDeals, UI_PopUp_SpecialDeal>("Objective_SpecialDeals");
    r.Register<UI_PopUp_RateUs, eng::Behaviour>("UI_PopUp_RateUs");
    r.Register<InAppReviewManager, eng::Behaviour>("InAppReviewManager");
    r.Register<XpRewardData>("XpRewardData");
    r.Register<XpRoadRewards>("XpRoadRewards");
    r.Register<XpRewardItem, eng::Behaviour>("XpRewardItem");
    r.Register<UI_XpRoad, eng::Behaviour>("UI_XpRoad");
    r.Register<UI_Shop, eng::Behaviour>("UI_Shop");
    r.Register<Shop_Container, eng::Behaviour>("Shop_Container");
    r.Register<CashRewarded, eng::Behaviour>("CashRewarded");
    r.Register<UI_RelaxPanel, eng::Behaviour>("UI_RelaxPanel");
    r.Register<PopupOutfitItem>("PopupOutfitItem");
    r.Register<UI_PopUp_SpecialOutfits, eng::Behaviour>("UI_PopUp_SpecialOutfits");
    // QuickTaskList holds these by value in its tasks, so the element type needs an entry of its
    // own beside the list.
    r.Register<QuickTask>("QuickTask");
    r.Register<QuickTaskList>("QuickTaskList");
    r.Register<UI_PopUp_QuickTask, eng::Behaviour>("UI_PopUp_QuickTask");
    // BaseInteractable is not registered in this function. This board, like the spin wheel below,
    // depends on the RegisterInteractionTypes call at the top.
    r.Register<OffersBoard, BaseInteractable>("OffersBoard");
    r.Register<UI_InternetConnectivity, eng::Behaviour>("UI_InternetConnectivity");
    r.Register<SpinWheelRewardData>("SpinWheelRewardData");
    r.Register<InteractableSpinWheel, BaseInteractable>("InteractableSpinWheel");
    r.Register<SpinWheelManager, eng::Behaviour>("SpinWheelManager");
    r.Register<SpinWheelRewardManager, eng::Behaviour>("SpinWheelRewardManager");
}

}  // namespace game
