/*
 * Runs the gameplay scene and checks the UI manager through its events: opening and closing
 * panels, the count of open ones, fades, canvases and the HUD. The count is what decides whether
 * the game may resume, so many tests pair it with the time scale. Panels report their own closing,
 * and the tests make sure each report arrives once, whether the panel is closed, destroyed or lost
 * with its scene. Fade tests step in seconds and watch the image's alpha.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/time/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "game/framework/UIManager.h"
#include "game/framework/UIPanel.h"
#include "tests/game/framework/FrameworkTestSupport.h"

namespace game::test {
namespace {

class UIManagerTest : public FrameworkTest {
public:
    // An EXPECT is used because the ASSERT macros return from the function and cannot be used in a
    // constructor. Loading also starts the scene's opening fade.
    UIManagerTest() { EXPECT_TRUE(LoadGameplay()); }
    // Raises the close event with no panel behind it, which lets a test report more closes than
    // opens.
    static void Close() { EventManager::UI::OnUIClose.Raise(); }
    eng::Image* fade() { return tw.Find("FadeCanvas/FadeImage")->GetComponent<eng::Image>(); }
    bool Active(const char* path) { return tw.Find(path)->activeSelf(); }
};

TEST_F(UIManagerTest, UIManager_CountsOpenPanelsAndClampsOnlyWhenClosing) {
    struct Case {
        int opens, closes, count;
    };
    // Opening is not limited, so 105 opens count as 105. The limit applies on a close: 105 - 1 =
    // 104 is brought down to 100.
    for (Case c : {Case{2, 1, 1}, Case{2, 2, 0}, Case{105, 0, 105}, Case{105, 1, 100}}) {
        std::vector<UIPanel*> panels;
        for (int i = 0; i < c.opens; ++i)
            panels.push_back(OpenPanel()->GetComponent<UIPanel>());
        for (int i = 0; i < c.closes; ++i)
            panels[i]->Close();
        EXPECT_EQ(UIManager::openCount(), c.count) << c.opens << " opens, " << c.closes << " closes";
        EXPECT_EQ(UIManager::IsUIOpen(), c.count > 0);
        // Closes what is left so that no panel carries over into the next case.
        for (size_t i = c.closes; i < panels.size(); ++i)
            panels[i]->Close();
        // After the clamp the count no longer matches the number of panels, so it is set back
        // before the next case starts counting.
        UIManager::ResetOpenCount();
    }
}

TEST_F(UIManagerTest, UIManager_CloseAtZeroLogsAndStaysAtZero) {
    Close();
    EXPECT_TRUE(tw.log().Saw("Negative UI Count!"));
    EXPECT_EQ(UIManager::openCount(), 0);
    EXPECT_FALSE(UIManager::IsUIOpen());
}

TEST_F(UIManagerTest, UIManager_PanelsOpenUnderTheirCanvasSafeArea) {
    eng::Transform& overlayArea = tw.Find("OverlayCanvas/SafeArea")->transform();
    // A later sibling of the safe area. Without it the area would already be last, and the move
    // could not be seen.
    eng::SceneObject* blocker = tw.world().CreateObject("DrawnAfterSafeArea", overlayArea.parent());
    ASSERT_EQ(overlayArea.GetSiblingIndex(), 0);

    eng::SceneObject* overlay = OpenPanel(CanvasType::Overlay);
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(overlay->transform().parent(), &overlayArea);
    EXPECT_GT(overlayArea.GetSiblingIndex(), blocker->transform().GetSiblingIndex()) << "moved to draw last";

    eng::SceneObject* screen = OpenPanel(CanvasType::ScreenSpace);
    EXPECT_EQ(screen->transform().parent(), &tw.Find("ScreenSpaceCanvas/SafeArea")->transform());
    // A value outside the enum falls back to the screen-space canvas instead of failing.
    eng::SceneObject* invalid = OpenPanel(static_cast<CanvasType>(7));
    EXPECT_EQ(invalid->transform().parent(), &tw.Find("ScreenSpaceCanvas/SafeArea")->transform());
}

TEST_F(UIManagerTest, UIManager_MissingTemplateOpensNothingAndResumesACallerThatPaused) {
    struct Case {
        bool otherPanelOpen;
        float timeScaleAfter;
    };
    // The caller pauses before it asks for the panel. When nothing opens, time must run again at
    // scale 1, unless another open panel still needs the pause and keeps it at 0.
    for (Case c : {Case{false, 1.f}, Case{true, 0.f}}) {
        UIManager::ResetOpenCount();
        if (c.otherPanelOpen) OpenPanel();
        const int before = UIManager::openCount();
        EventManager::Game::PauseTimeScale.Raise();
        auto answer = EventManager::UI::OpenPanel.Raise(UIPanels::UI_Popup_Recommended, CanvasType::Overlay);
        // The event's answer has two levels: a value shows that the manager replied, and the null
        // pointer inside it shows that no panel was made.
        ASSERT_TRUE(answer.has_value());
        EXPECT_EQ(*answer, nullptr);
        EXPECT_EQ(UIManager::openCount(), before);
        EXPECT_EQ(eng::Time::timeScale(), c.timeScaleAfter) << "other panel open: " << c.otherPanelOpen;
    }
    EXPECT_TRUE(tw.log().Saw("Prefab with name 'UI_Popup_Recommended' not found in Resources."));
}

TEST_F(UIManagerTest, UIManager_PanelReportsItsCloseOnceWhenClosedOrDestroyedNeverWhenHidden) {
    UIPanel* panel = OpenPanel()->GetComponent<UIPanel>();
    panel->Close();
    EXPECT_FALSE(UIManager::IsUIOpen()) << "reported at once";
    tw.Step();
    EXPECT_EQ(tw.Find("ScreenSpaceCanvas/SafeArea/UI_PausePanel"), nullptr) << "gone at the end of the frame";
    // Closing and then being destroyed must not count twice; a second report would also log the
    // negative count that is checked at the end of this test.
    EXPECT_EQ(UIManager::openCount(), 0);

    // A hidden canvas keeps its panels open: the game must stay paused behind them.
    eng::SceneObject* hidden = OpenPanel(CanvasType::Overlay);
    EventManager::UI::HideCanvas.Raise(CanvasType::Overlay);
    EXPECT_EQ(UIManager::openCount(), 1);
    // Shows and hides again, to check that repeated changes of visibility leave the count alone.
    EventManager::UI::ShowCanvas.Raise(CanvasType::Overlay);
    EventManager::UI::HideCanvas.Raise(CanvasType::Overlay);
    EXPECT_EQ(UIManager::openCount(), 1);
    EXPECT_EQ(UIPanel::Top(tw.world()), nullptr) << "a hidden panel is not the one Esc closes";
    tw.world().Destroy(hidden);
    tw.Step();
    EXPECT_EQ(UIManager::openCount(), 0) << "destroyed while hidden, reported once";
    EventManager::UI::ShowCanvas.Raise(CanvasType::Overlay);

    // A panel left open when its scene goes must not keep the next scene paused.
    OpenPanel();
    OpenPanel(CanvasType::Overlay);
    // Both panels go with the old scene. Their reports must bring the count to exactly 0, without
    // dropping below it and logging.
    ASSERT_TRUE(LoadGameplay());
    EXPECT_EQ(UIManager::openCount(), 0);
    EXPECT_FALSE(tw.log().Saw("Negative UI Count!"));
}

TEST_F(UIManagerTest, UIPanel_BackWithoutABackButtonClosesThePanelAndResumes) {
    eng::SceneObject* older = OpenPanel();
    UIPanel* newer = OpenPanel(CanvasType::Overlay)->GetComponent<UIPanel>();
    // With the button reference empty, Back() has nothing to press and must close the panel
    // itself.
    newer->backButton = {};
    EventManager::Game::PauseTimeScale.Raise();
    ASSERT_EQ(UIPanel::Top(tw.world()), newer);
    newer->Back();
    EXPECT_EQ(UIManager::openCount(), 1);
    // One close of two leaves the count at 1, so time stays stopped until the older panel is
    // closed as well.
    EXPECT_EQ(eng::Time::timeScale(), 0.f) << "the older panel still holds the game";
    EXPECT_EQ(UIPanel::Top(tw.world()), older->GetComponent<UIPanel>());
    older->GetComponent<UIPanel>()->backButton = {};
    older->GetComponent<UIPanel>()->Back();
    EXPECT_EQ(UIManager::openCount(), 0);
    EXPECT_EQ(eng::Time::timeScale(), 1.f);
    EXPECT_EQ(UIPanel::Top(tw.world()), nullptr);
}

TEST_F(UIManagerTest, UIManager_FadeCoversAtHalfTimeHoldsAndUncoversInUnscaledTime) {
    tw.StepSeconds(1.2f);  // the scene-start fade ends after 1 s
    ASSERT_FALSE(fade()->gameObject().activeSelf());
    eng::Time::SetTimeScale(0.f);
    // A fade of 2 s reaches full cover at 1 s. The samples place the end of the hold between 1.15
    // s and 1.25 s, and the image must be inactive by 2.25 s.
    EventManager::UI::DoFadeAnim.Raise(2.f);
    EXPECT_TRUE(fade()->gameObject().activeSelf());
    struct Sample {
        float at;
        bool covered;
    };
    float now = 0.f;
    for (Sample s : {Sample{0.95f, false}, Sample{1.05f, true}, Sample{1.15f, true}, Sample{1.25f, false}}) {
        // Sample times are measured from the start of the fade, so only the difference is stepped:
        // from 0.95 to 1.05 is 0.1 s.
        tw.StepSeconds(s.at - now);
        now = s.at;
        EXPECT_EQ(fade()->color.a >= 0.999f, s.covered) << "at " << s.at << " s, alpha " << fade()->color.a;
        EXPECT_TRUE(fade()->gameObject().activeSelf());
    }
    tw.StepSeconds(2.25f - now);
    EXPECT_FALSE(fade()->gameObject().activeSelf());
    // The fade must leave the pause as it found it.
    EXPECT_EQ(eng::Time::timeScale(), 0.f);
}

TEST_F(UIManagerTest, UIManager_SceneStartFadeClearsTheScreenInOneSecond) {
    // The constructor has loaded the scene and nothing was stepped, so the opening fade is at its
    // start. The checks at 0.9 s and 1.05 s enclose its end.
    EXPECT_TRUE(fade()->gameObject().activeSelf());
    tw.StepSeconds(0.9f);
    EXPECT_TRUE(fade()->gameObject().activeSelf());
    EXPECT_LT(fade()->color.a, 1.f);
    tw.StepSeconds(0.15f);
    EXPECT_FALSE(fade()->gameObject().activeSelf());
}

TEST_F(UIManagerTest, UIManager_CanvasesHideAndShowTheirObjects) {
    auto& ui = EventManager::UI::HideCanvas;
    ui.Raise(CanvasType::Overlay);
    EXPECT_FALSE(Active("OverlayCanvas"));
    EXPECT_FALSE(Active("OverlayCanvas/SafeArea"));
    EXPECT_TRUE(Active("ScreenSpaceCanvas/SafeArea"));
    EventManager::UI::ShowCanvas.Raise(CanvasType::Overlay);
    EXPECT_TRUE(Active("OverlayCanvas"));
    EXPECT_TRUE(Active("OverlayCanvas/SafeArea"));

    ui.Raise(CanvasType::ScreenSpace);
    EXPECT_FALSE(Active("ScreenSpaceCanvas/SafeArea"));
    EventManager::UI::ShowCanvas.Raise(CanvasType::ScreenSpace);
    EXPECT_TRUE(Active("ScreenSpaceCanvas/SafeArea"));

    // An unknown canvas is reported in the log, unlike in OpenPanel, where it falls back to the
    // screen-space canvas.
    ui.Raise(static_cast<CanvasType>(5));
    EXPECT_TRUE(tw.log().SawMatch("canvasType 5 is out of range"));
}

TEST_F(UIManagerTest, UIManager_AnswersTheHudCameraAndCoinCounterEntries) {
    auto* hud = tw.Find("ScreenSpaceCanvas/SafeArea/HUD")->GetComponent<eng::CanvasGroup>();
    EventManager::UI::HideHUD.Raise();
    EXPECT_EQ(hud->alpha, 0.f);
    // Alpha alone would leave an invisible HUD still catching touches, so raycast blocking has to
    // change along with it.
    EXPECT_FALSE(hud->blocksRaycasts);
    EventManager::UI::ShowHUD.Raise();
    EXPECT_EQ(hud->alpha, 1.f);
    EXPECT_TRUE(hud->blocksRaycasts);

    eng::SceneObject* cash = tw.Find("ScreenSpaceCanvas/SafeArea/HUD/Cash");
    EXPECT_EQ(EventManager::UI::GetCashTransform.Raise(), &cash->transform());
    // SetCashUI is a function that returns the event, so it is called first and raised afterwards.
    EventManager::UI::SetCashUI().Raise(false);
    EXPECT_FALSE(cash->activeSelf());
    EventManager::UI::SetCashUI().Raise(true);
    EXPECT_TRUE(cash->activeSelf());

    EXPECT_EQ(EventManager::UI::GetUICamera.Raise(), tw.Find("UICamera")->GetComponent<eng::Camera>());
}

}  // namespace
}  // namespace game::test
