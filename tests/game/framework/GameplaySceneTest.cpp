/*
 * Loads the real gameplay scene by its build index and checks its managers, safe areas and logged
 * events. The fixture extends FrameworkTest by registering the app's types and switching to the
 * real assets, and both have to happen before a test loads the scene.
 */
#include <gtest/gtest.h>

#include "app/setup/AppSetup.h"
#include "engine/scene/AssetPaths.h"
#include "engine/scene/Resources.h"
#include "game/framework/GameManager.h"
#include "game/framework/SafeAreaFitter.h"
#include "game/framework/UIManager.h"
#include "tests/game/framework/FrameworkTestSupport.h"

namespace game::test {
namespace {

class GameplaySceneTest : public FrameworkTest {
public:
    GameplaySceneTest() {
        // The real scene names components of every subsystem.
        app::RegisterAllTypes();
        // The base constructor has already set the root to its fixture folder, so this has to run
        // after it to put the real folder in place.
        eng::Assets::SetRoot(HOMEDAY_ASSETS_DIR);
        eng::Resources::Clear();
    }
};

TEST_F(GameplaySceneTest, Gameplay_LoadsByBuildIndexWithItsManagersAndSafeAreas) {
    ASSERT_TRUE(tw.LoadScene(3));
    EXPECT_EQ(tw.log().ErrorCount(), 0);
    EXPECT_NE(GameManager::Instance(), nullptr);
    EXPECT_NE(tw.world().FindObjectOfType<UIManager>(), nullptr);
    for (const char* path : {"ScreenSpaceCanvas/SafeArea", "OverlayCanvas/SafeArea"})
        EXPECT_NE(tw.Find(path)->GetComponent<SafeAreaFitter>(), nullptr) << path;
}

TEST_F(GameplaySceneTest, Gameplay_LoggedEventsShowHubTrafficWithPayloads) {
    // Logging goes on before the load, so events raised while the scene loads and starts are
    // logged too.
    eng::EventBase::SetLogRaises(true);
    ASSERT_TRUE(tw.LoadScene(3));
    tw.Step(2);
    EXPECT_TRUE(tw.log().SawMatch("event: Sounds.ChangeAndPlayMusic .* 0.8 0"));
    EventManager::Game::PauseTimeScale.Raise();
    EventManager::UI::OpenPanel.Raise(UIPanels::UI_Popup_Recommended, CanvasType::Overlay);
    EventManager::UI::DoFadeAnim.Raise(2.f);
    // The test raises three of these itself; Game.ResumeTimeScale has to come from the game's own
    // code.
    for (const char* line : {"event: Game.PauseTimeScale", "event: UI.OpenPanel UI_Popup_Recommended Overlay",
                             "event: Game.ResumeTimeScale", "event: UI.DoFadeAnim 2"})
        EXPECT_TRUE(tw.log().Saw(line)) << line;
}

}  // namespace
}  // namespace game::test
