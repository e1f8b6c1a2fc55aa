#include "game/rewards/RewardsTypes.h"

#include "engine/core/Reflection.h"
#include "game/framework/GameEnumNames.h"
#include "game/rewards/BuildItemType.h"
#include "game/rewards/BuildModeTypes.h"
#include "game/rewards/CategoryTabUI.h"
#include "game/rewards/CharacterCustomization.h"
#include "game/rewards/CustomizationEnums.h"
#include "game/rewards/CustomizationItemSO.h"
#include "game/rewards/CustomizationItemUI.h"
#include "game/rewards/CustomizationManager.h"
#include "game/rewards/InternetConnectivityDetector.h"
#include "game/rewards/PetManager.h"
#include "game/rewards/UI_Customization.h"
#include "game/rewards/UI_TutorialCustomization.h"

namespace game {

GAME_ENUM_NAMES(BuildItemType, GAME_BUILD_ITEM_TYPE_VALUES)
GAME_ENUM_NAMES(UnlockType, GAME_UNLOCK_TYPE_VALUES)
GAME_ENUM_NAMES(CategoryType, GAME_CATEGORY_TYPE_VALUES)
GAME_ENUM_NAMES(CharacterType, GAME_CHARACTER_TYPE_VALUES)
GAME_ENUM_NAMES(CustomizationCharacter, GAME_CUSTOMIZATION_CHARACTER_VALUES)
GAME_ENUM_NAMES(CustomizationItems, GAME_CUSTOMIZATION_ITEMS_VALUES)

void RegisterRewardsTypes() {
    static bool done = false;
    if (done) return;
    done = true;
    RegisterBuildItemTypeNames();
    RegisterUnlockTypeNames();
    RegisterCategoryTypeNames();
    RegisterCharacterTypeNames();
    RegisterCustomizationCharacterNames();
    RegisterCustomizationItemsNames();
    auto& r = eng::TypeRegistry::Instance();
    r.Register<InternetConnectivityDetector, eng::Behaviour>("InternetConnectivityDetector");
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
    RegisterBuildModeTypes();
}

}  // namespace game
