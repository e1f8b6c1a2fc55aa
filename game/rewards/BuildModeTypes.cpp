/*
 * Makes build mode's enumerations, data assets and components known to the engine's type registry
 * under fixed string names. RegisterBuildModeTypes is the single entry point: it registers the
 * enum names first, then the types, and does so once per process however often it is called. The
 * Reflect functions list the fields of two of those assets, tying a field name to a member and,
 * for nearly all of them, a default.
 */
#include "game/rewards/BuildModeTypes.h"

#include "engine/core/Reflection.h"
#include "game/framework/GameEnumNames.h"
#include "game/rewards/BuildModeCategoryItem.h"
#include "game/rewards/BuildModeCategoryItemData.h"
#include "game/rewards/BuildModeCategoryObj.h"
#include "game/rewards/BuildModeCategorySO.h"
#include "game/rewards/BuildModeController.h"
#include "game/rewards/BuildModeObject.h"
#include "game/rewards/BuildModeTask.h"
#include "game/rewards/UI_BuildMode.h"

namespace game {

GAME_ENUM_NAMES(BuildModeCategoryType, GAME_BUILD_MODE_CATEGORY_TYPE_VALUES)
GAME_ENUM_NAMES(PurchaseType, GAME_PURCHASE_TYPE_VALUES)

void BuildModeCategoryItemData::Reflect(eng::FieldTable<BuildModeCategoryItemData>& f) {
    // The quoted names are separate from the C++ identifiers, so renaming a member leaves its
    // field name unchanged, while editing the string changes the name the field is known by.
    f.Add("key", &BuildModeCategoryItemData::key, BuildItemType::NONE)
        .Add("icon", &BuildModeCategoryItemData::icon, std::string())
        .Add("purchaseType", &BuildModeCategoryItemData::purchaseType, PurchaseType::None)
        .Add("purchasePrice", &BuildModeCategoryItemData::purchasePrice, 0);
}

void BuildModeCategorySO::Reflect(eng::FieldTable<BuildModeCategorySO>& f) {
    f.Add("categoryType", &BuildModeCategorySO::categoryType, BuildModeCategoryType::None)
        .Add("categoryData", &BuildModeCategorySO::categoryData)
        .Add("iconCategory", &BuildModeCategorySO::iconCategory, std::string());
}

void RegisterBuildModeTypes() {
    // The flag is set before any registration starts, so a call made while the first one is still
    // running also returns at once.
    static bool done = false;
    if (done) return;
    done = true;
    RegisterBuildModeCategoryTypeNames();
    RegisterPurchaseTypeNames();
    auto& r = eng::TypeRegistry::Instance();
    r.Register<BuildModeCategoryItemData>("BuildModeCategoryItemData");
    r.Register<BuildModeCategorySO>("BuildModeCategorySO");
    r.Register<BuildModeSlotItem>("BuildModeSlotItem");
    // Types registered with eng::Behaviour as the second argument derive from it; the ones without
    // it are registered with no base.
    r.Register<BuildModeObject, eng::Behaviour>("BuildModeObject");
    r.Register<BuildModeViewpoint>("BuildModeViewpoint");
    r.Register<BuildModeController, eng::Behaviour>("BuildModeController");
    r.Register<BuildModeTask, eng::Behaviour>("BuildModeTask");
    r.Register<BuildModeCategoryObj, eng::Behaviour>("BuildModeCategoryObj");
    r.Register<BuildModeCategoryItem, eng::Behaviour>("BuildModeCategoryItem");
    r.Register<UI_BuildMode, eng::Behaviour>("UI_BuildMode");
}

}  // namespace game
