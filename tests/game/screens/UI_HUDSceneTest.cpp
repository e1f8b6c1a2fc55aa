/*
 * Loads gameplay scene 3 with its real HUD and drives it by simulated presses and keys. The
 * fixture prepares type registration, the assets root and a preferences store, and resets the
 * static counters before a case loads the scene. A press or key is queued on the test input,
 * frames are stepped until it is handled, and the result is read from the shared open-panel count
 * and the time scale. Both cases rely on opening and closing panels keeping those two in step.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/setup/AppSetup.h"
#include "app/setup/ProgressScenarioCommands.h"
#include "engine/core/World.h"
#include "engine/platform/Preferences.h"
#include "engine/scene/AssetPaths.h"
#include "engine/scene/Resources.h"
#include "engine/time/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "game/framework/EventManager.h"
#include "game/framework/GameManager.h"
#include "game/framework/PopUpManager.h"
#include "game/framework/UIManager.h"
#include "game/framework/UIPanel.h"
#include "game/screens/HudKeyboard.h"
#include "game/screens/UI_HUD.h"
#include "game/screens/UI_HUDTypes.h"
#include "game/screens/UI_PausePanel.h"
#include "tests/support/TestWorld.h"

namespace game::test {
namespace {

// Child lookups append "/" and a name, so this path carries no trailing slash.
constexpr const char* kHud = "ScreenSpaceCanvas/SafeArea/HUD";

class HudSceneTest : public ::testing::Test {
public:
    // The open count and the popup switch are static and outlive a case, so each fixture resets
    // them. The member tw is constructed before this body runs, which is why its data folder can
    // be used here.
    HudSceneTest() {
        app::RegisterAllTypes();
        RegisterHudTypes();
        eng::Assets::SetRoot(HOMEDAY_ASSETS_DIR);
        eng::Resources::Clear();
        eng::Preferences::Open(tw.dataDir() / eng::Preferences::kFileName);
        UIManager::ResetOpenCount();
        PopUpManager::SetPopUpDisabled(false);
    }
    // Pausing sets the global time scale to 0, so it is put back here. Preferences close before
    // tw, which supplies their folder, is destroyed.
    ~HudSceneTest() override {
        eng::Time::SetTimeScale(1.f);
        eng::Preferences::Close();
        eng::Resources::Clear();
    }
    eng::test::TestWorld tw;
};

TEST_F(HudSceneTest, Gameplay_HudIsWiredAndPausesFromItsButtonAndFromEsc) {
    app::SeedReturningPlayer();
    ASSERT_TRUE(tw.LoadScene(3));
    EXPECT_EQ(tw.log().ErrorCount(), 0);
    eng::SceneObject* root = tw.Find(kHud);
    ASSERT_NE(root, nullptr);
    UI_HUD* hud = root->GetComponent<UI_HUD>();
    ASSERT_NE(hud, nullptr);
    EXPECT_NE(root->GetComponent<HudKeyboard>(), nullptr);
    for (const char* child : {"Cash", "Joystick", "Crosshair", "Prompt"})
        EXPECT_NE(tw.Find(std::string(kHud) + "/" + child), nullptr) << child;
    eng::SceneObject* taskCanvas = tw.Find(std::string(kHud) + "/TaskCanvas");
    ASSERT_NE(taskCanvas, nullptr);
    EXPECT_EQ(hud->taskCanvas.Get(), taskCanvas->GetComponent<eng::CanvasGroup>());
    EXPECT_EQ(hud->layoutRects.size(), 4u);

    tw.Step();
    tw.input().Press(std::string(kHud) + "/TopLeft/PauseBtn");
    tw.StepUntilInputDone();
    EXPECT_EQ(UIManager::openCount(), 1);
    EXPECT_EQ(eng::Time::timeScale(), 0.f);
    EXPECT_TRUE(UIManager::IsUIOpen());

    // Esc reaches the same handler.
    tw.world().FindObjectOfType<UIPanel>()->Close();
    tw.Step();
    // An assertion, because the second pause check below means nothing unless the count restarts
    // from 0.
    ASSERT_EQ(UIManager::openCount(), 0);
    tw.input().Key("Escape");
    tw.StepUntilInputDone();
    EXPECT_EQ(UIManager::openCount(), 1);

    // The panel system's HUD hide stops the hint loop of the HUD it finds under its group.
    hud->StartShakeLoop();
    EventManager::UI::HideHUD.Raise();
    EXPECT_FALSE(hud->isShakeLoopRunning());
}

TEST_F(HudSceneTest, Gameplay_EscClosesTheNewestPanelAndPausesOnlyWithNoneOpen) {
    app::SeedReturningPlayer();
    ASSERT_TRUE(tw.LoadScene(3));
    tw.Step();
    UI_HUD* hud = tw.Find(kHud)->GetComponent<UI_HUD>();
    auto esc = [this] {
        tw.input().Key("Escape");
        tw.StepUntilInputDone();
        tw.Step();
    };
    auto pausePanels = [this] { return tw.world().FindObjectsOfType<UI_PausePanel>(true).size(); };

    esc();
    ASSERT_EQ(pausePanels(), 1u);
    EXPECT_EQ(eng::Time::timeScale(), 0.f);
    // Calls the handler directly, so the gate inside it is tested whatever the panel covers.
    hud->OnClickPauseBtn();
    EXPECT_EQ(pausePanels(), 1u) << "the pause button behind the panel opens no second one";
    EXPECT_EQ(UIManager::openCount(), 1);

    // A panel over the pause panel goes first, through its own close button; time stays stopped
    // until the pause panel goes too.
    ASSERT_NE(
        EventManager::UI::OpenPanel.Raise(UIPanels::UI_SettingsPanel, CanvasType::Overlay).value_or(nullptr),
        nullptr);
    // Two panels are open here, so this Esc must take the count from 2 to 1.
    esc();
    UIPanel* top = UIPanel::Top(tw.world());
    ASSERT_NE(top, nullptr);
    EXPECT_NE(top->gameObject().GetComponent<UI_PausePanel>(), nullptr) << "the settings panel went first";
    EXPECT_EQ(UIManager::openCount(), 1);
    EXPECT_EQ(eng::Time::timeScale(), 0.f);
    esc();
    EXPECT_EQ(pausePanels(), 0u) << "back from the pause panel is Resume";
    EXPECT_EQ(UIManager::openCount(), 0);
    EXPECT_EQ(eng::Time::timeScale(), 1.f);
    EXPECT_FALSE(tw.log().Saw("Negative UI Count!"));
}

}  // namespace
}  // namespace game::test
