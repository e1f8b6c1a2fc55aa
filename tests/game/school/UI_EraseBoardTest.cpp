/*
 * Drives the board-wiping panel through its three concerns: the progress bar, the intro that holds
 * back wiping, and the fast-forward button. Progress arrives as a raised event, presses as
 * simulated taps or direct button calls, and the effects are read from the panel's objects,
 * EraseController::canErase and the time scale. The speed tests matter most when changing Close,
 * since the time scale is shared with pausing panels and with the class test before it.
 */
#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/framework/UIPanel.h"
#include "tests/game/school/SchoolTestSupport.h"

namespace game::test {
namespace {

class UI_EraseBoardTest : public SchoolTest {
public:
    UI_EraseBoardTest() {
        eng::SceneObject* o = world().CreateObject("UI_EraseBoard", nullptr);
        // Wired while inactive, and switched on only once the references below are set.
        o->SetActive(false);
        o->AddComponent<UIPanel>();
        panel = o->AddComponent<UI_EraseBoard>();
        o->AddComponent<eng::RectTransform>();
        eng::SceneObject* title = Child(o, "Title", false);
        panel->title = title->AddComponent<eng::RectTransform>();
        panel->tutorial = Child(o, "Tutorial", false);
        panel->fillParent = Child(o, "FillParent", false);
        panel->fillBar = Child(o, "FillBar")->AddComponent<eng::Image>();
        panel->fillBar->SetFillAmount(0.f);
        eng::SceneObject* fast = Child(o, "FastBtn", false);
        panel->fastBtn = fast->AddComponent<eng::Button>();
        panel->fastForwarded = Child(fast, "FastForwarded", false);
        o->SetActive(true);
    }

    // Taps a fixed point of the screen rather than a button, then steps until the tap has been
    // delivered.
    void Press() {
        tw.input().Tap({100.f, 100.f});
        tw.StepUntilInputDone();
    }

    UI_EraseBoard* panel = nullptr;
};

TEST_F(UI_EraseBoardTest, Bar_StaysEmptyUntilMostOfTheBoardIsClean) {
    // The fill covers only the last 22 percent of the board: a share of 0.89 is 0.11 past 0.78,
    // half of 0.22, so the bar stands at 0.5. Shares up to 0.78 give an empty bar.
    const struct { float share, fill; } cases[] = {{0.5f, 0.f}, {0.78f, 0.f}, {0.89f, 0.5f}, {1.f, 1.f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.share);
        EraseController::OnProgress.Raise(c.share);
        tw.StepSeconds(0.6f);
        EXPECT_NEAR(panel->fillBar->fillAmount(), c.fill, 1e-3f);
    }
}

TEST_F(UI_EraseBoardTest, FirstPress_AllowsWipingOnlyAfterTheIntro) {
    panel->Init();
    Press();
    EXPECT_FALSE(EraseController::canErase) << "a press during the title's intro";
    // By 2.1 s the intro has ended and the tutorial is up; only a press from then on both hides it
    // and allows wiping.
    tw.StepSeconds(2.1f);
    EXPECT_TRUE(panel->tutorial->activeSelf());
    Press();
    EXPECT_TRUE(EraseController::canErase);
    EXPECT_FALSE(panel->tutorial->activeSelf());
}

TEST_F(UI_EraseBoardTest, FastForward_TogglesDoubleSpeedAndClosingNeverLiftsAnotherPanelsPause) {
    panel->ShowSpeedUp();
    EXPECT_TRUE(panel->fastBtn->gameObject().activeSelf());
    panel->fastBtn->Press();
    EXPECT_FLOAT_EQ(eng::Time::timeScale(), 2.f);
    EXPECT_TRUE(panel->fastForwarded->activeSelf());
    panel->fastBtn->Press();
    EXPECT_FLOAT_EQ(eng::Time::timeScale(), 1.f);
    EXPECT_FALSE(panel->fastForwarded->activeSelf());

    // Closing while fast: back to normal speed.
    panel->fastBtn->Press();
    panel->Close();
    tw.Step();
    EXPECT_FLOAT_EQ(eng::Time::timeScale(), 1.f);
}

TEST_F(UI_EraseBoardTest, Close_AfterTheClassTestsDoubleSpeedGoesBackToNormal) {
    // The class test's fast-forward lasts into the erase that closes it; the erase never chose it.
    GameSpeed::Set(2.f);
    panel->ShowSpeedUp();
    panel->Close();
    // Close is followed by one frame before the speed is read.
    tw.Step();
    EXPECT_FLOAT_EQ(eng::Time::timeScale(), 1.f);
    EXPECT_FLOAT_EQ(GameSpeed::Current(), 1.f);
}

TEST_F(UI_EraseBoardTest, Close_WhileAnotherPanelPausesKeepsThePause) {
    panel->ShowSpeedUp();
    panel->fastBtn->Press();
    eng::Time::SetTimeScale(0.f);  // a pausing panel opened over the cutscene
    panel->Close();
    tw.Step();
    EXPECT_FLOAT_EQ(eng::Time::timeScale(), 0.f);
    // The pause lifts to normal speed, not to the closed panel's double speed.
    GameManager::Instance()->ResumeTimeScale();
    EXPECT_FLOAT_EQ(eng::Time::timeScale(), 1.f);
}

}  // namespace
}  // namespace game::test
