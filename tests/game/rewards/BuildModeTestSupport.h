/*
 * Shared ground for the build-mode tests: the base fixture sets up types, assets, layers and a
 * preference store, and helpers build variants, categories, buttons and a player. Much of what
 * build mode uses is static and outlives a test, so the constructor resets it before the derived
 * fixture adds its own objects. Tests then arrange saved states with Save, run the code and read
 * the outcome back with Saved.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/setup/AppSetup.h"
#include "engine/core/Layers.h"
#include "engine/core/World.h"
#include "engine/platform/Preferences.h"
#include "engine/render/Camera.h"
#include "engine/scene/AssetPaths.h"
#include "engine/scene/Resources.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/WaypointIndicator.h"
#include "game/framework/GameManager.h"
#include "game/framework/PlayerReferenceManager.h"
#include "game/framework/UIManager.h"
#include "game/interaction/InteractionTarget.h"
#include "game/interaction/ItemType.h"
#include "game/player/PlayerInteractionHandler.h"
#include "game/rewards/BuildItemState.h"
#include "game/rewards/BuildModeCategoryItem.h"
#include "game/rewards/BuildModeCategoryItemData.h"
#include "game/rewards/BuildModeCategorySO.h"
#include "game/rewards/BuildModeController.h"
#include "game/rewards/BuildModeTask.h"
#include "game/rewards/UI_BuildMode.h"
#include "tests/game/PlayerFixture.h"
#include "tests/support/TestWorld.h"

namespace game::test {

/// A fresh preference store and the game's types and templates, with build mode's statics cleared.
class BuildModeTest : public ::testing::Test {
public:
    BuildModeTest() {
        // Types are registered before anything is instantiated, since templates are turned into
        // components by way of them.
        app::RegisterAllTypes();
        eng::Assets::SetRoot(HOMEDAY_ASSETS_DIR);
        eng::Layers::Load(std::string(HOMEDAY_ASSETS_DIR) + "/layers.json");
        eng::Resources::Clear();
        // The store lives in the test world's own data directory. `tw` is a member, so it already
        // exists when this body runs.
        eng::Preferences::Open(tw.dataDir() / eng::Preferences::kFileName);
        UIManager::ResetOpenCount();
        eng::WaypointIndicator::ShowAll();
        // These statics would otherwise carry the previous test's category, tutorial flag and
        // selection into this one.
        BuildModeController::currentCategoryType = BuildModeCategoryType::None;
        BuildModeTask::buildModeTaskActive = false;
        UI_BuildMode::currentSelectedItem = nullptr;
        UI_BuildMode::currentSelection = nullptr;
    }
    // Members are destroyed after this body, so the store is closed while the test world that
    // supplied its directory still exists.
    ~BuildModeTest() override {
        BuildModeTask::buildModeTaskActive = false;
        BuildModeController::currentCategoryType = BuildModeCategoryType::None;
        eng::WaypointIndicator::ShowAll();
        eng::Preferences::Close();
        eng::Resources::Clear();
        eng::Layers::Reset();
    }

    eng::World& world() { return tw.world(); }

    // The defaults describe a free variant: no purchase type and a price of 0.
    static std::shared_ptr<BuildModeCategoryItemData> Variant(BuildItemType key,
                                                              PurchaseType type = PurchaseType::None,
                                                              int price = 0) {
        auto data = std::make_shared<BuildModeCategoryItemData>();
        data->key = key;
        data->purchaseType = type;
        data->purchasePrice = price;
        return data;
    }

    static std::shared_ptr<BuildModeCategorySO> Category(
        BuildModeCategoryType type, std::vector<std::shared_ptr<BuildModeCategoryItemData>> items) {
        auto so = std::make_shared<BuildModeCategorySO>();
        so->categoryType = type;
        so->categoryData = std::move(items);
        return so;
    }

    /// A variant button from the game's own template, not yet given its variant.
    BuildModeCategoryItem* ItemButton() {
        eng::SceneObject* o = eng::Resources::Instantiate("UI/BuildModeCategoryItem");
        return o ? o->GetComponent<BuildModeCategoryItem>() : nullptr;
    }

    /// The player's camera and hands, reached through the game manager as in play.
    eng::Transform* BuildPlayer() {
        PlayerFixture p = PlayerFixture::Build(world());
        // Kept so that tests can check whether build mode hides the hands and shows them again.
        hands = p.hands;
        return &p.camera->transform();
    }

    // Changes the saved state without raising OnPurchase, so a slot that is already showing does
    // not follow until a test raises the event.
    static void Save(BuildItemType key, ItemState state) { BuildItemState::Set(key, state); }
    static ItemState Saved(BuildItemType key) { return BuildItemState::Get(key); }

    eng::test::TestWorld tw;
    eng::SceneObject* hands = nullptr;
};

}  // namespace game::test
