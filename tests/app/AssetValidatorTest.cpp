/*
 * Runs the asset validator over two asset trees and checks the error strings it returns. The
 * shipped tree must give none, while a fixture tree of broken files must give the expected message
 * for each case listed. The asset root is set through static calls and outlives a test, so the
 * second test points it at the fixture, collects the errors and restores it before checking them.
 */
#include <gtest/gtest.h>

#include "app/setup/AppSetup.h"
#include "app/setup/GameAssetRules.h"
#include "app/validate-assets/AssetValidator.h"
#include "engine/scene/AssetDatabase.h"
#include "engine/scene/AssetPaths.h"
#include "engine/scene/BuildSettings.h"
#include "engine/scene/Resources.h"
#include "tests/support/TestWorld.h"

namespace {

TEST(AssetValidatorTest, ShippedAssetsHaveNoErrors) {
    app::RegisterAllTypes();
    auto errors = app::ValidateAssets(app::GameAssetRules());
    for (auto& e : errors)
        ADD_FAILURE() << e;
}

TEST(AssetValidatorTest, ReportsEveryBrokenFileWithItsPath) {
    app::RegisterAllTypes();
    // The caches are emptied after each change of root, so that nothing loaded from one tree
    // answers for the other.
    eng::Assets::SetRoot(eng::test::FixturePath("app/broken-assets"));
    eng::AssetDatabase::Clear();
    eng::Resources::Clear();
    auto errors = app::ValidateAssets(app::GameAssetRules());
    eng::Assets::SetRoot(HOMEDAY_ASSETS_DIR);
    eng::BuildSettings::Reload();
    eng::AssetDatabase::Clear();
    eng::Resources::Clear();
    // Matches any part of a message, so a check may leave out its end, as the clamping one does
    // with the resulting value.
    auto has = [&](const std::string& text) {
        return std::any_of(errors.begin(), errors.end(),
                           [&](auto& e) { return e.find(text) != std::string::npos; });
    };
    EXPECT_TRUE(has("scenes/Main.json: objects[0].components[0].type: unknown component type \"Nope\""))
        << errors.size();
    EXPECT_TRUE(has("resources/Panel.json: .children[0].active: expected a boolean")) << errors.size();
    EXPECT_TRUE(has("data/Thing.json: type: unknown asset type \"NoSuchAsset\""));
    // The game clamps such a value and plays on; the content is still wrong.
    EXPECT_TRUE(has("resources/OutOfRange.json: .transform.position[0]: 1e+39 is out of range; clamped to"));
    // Loads cleanly, fails in play: a manager without the references it needs, a panel that never reports.
    for (const char* field : {"GameManager.PlayerReferenceManager", "GameManager.musicClip"})
        EXPECT_TRUE(
            has(std::string("scenes/Main.json: Manager: ") + field + ": required reference is not set"))
            << field;
    EXPECT_TRUE(has("resources/UI_PausePanel.json: panel template has no UIPanel on its root"));
    // Panel.json has a fault of its own, yet the missing-UIPanel rule must pass it by.
    EXPECT_FALSE(has("resources/Panel.json: panel template")) << "not named after a panel";
    EXPECT_TRUE(
        has("resources/Counter.json: Counter/Toaster: requiredItems lists FilledWaterBottle more than once"));
    EXPECT_FALSE(has("Counter/Shelf")) << "every kind once";
}

}  // namespace
