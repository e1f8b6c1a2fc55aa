/*
 * Checks how a drawn-on answer sheet is scored and how the panel moves through its sheets. The
 * first test calls the static scoring functions alone; the rest drive a panel built by hand, four
 * drawing boxes over three sheets, and advance time with tw so that the timed parts run. Marks
 * reach the panel as pointer strokes or through AutoMark, and results come back through the
 * OnTestMarked and ConsumeCash events, which the fixture records. A sheet has to be shown before
 * its boxes are marked.
 */
#include "game/school/UI_DrawNCheck.h"

#include <gtest/gtest.h>

#include "engine/render/LineRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/framework/EventManager.h"
#include "game/framework/UserPrefs.h"
#include "game/school/DrawingArea.h"
#include "game/school/InteractableDrawTest.h"
#include "tests/game/school/SchoolTestSupport.h"

namespace game::test {
namespace {

// T is a tick, F a cross and N a box with no mark yet; the strokes drawn in the tests below end in
// the first two.
constexpr DrawState T = DrawState::True;
constexpr DrawState F = DrawState::False;
constexpr DrawState N = DrawState::None;

TEST(UI_DrawNCheckGrades, GradeAndTallyFollowTheRightMarks) {
    struct Case {
        std::vector<DrawState> marks;
        float marking, ticks;
        int grade;
    };
    // Two percentages come out of one count. Marks F, T, T, T against these answers agree only in
    // the third place, so marking is 1 of 4, or 25, while ticks are 3 of 4, or 75. The grade
    // follows the marking percentage alone: a sheet ticked throughout has 100 for ticks but only
    // grade 2.
    const std::vector<DrawState> answers{T, F, T, F};
    const Case cases[] = {
        {{T, F, T, F}, 100.f, 50.f, 3}, {{T, F, T, T}, 75.f, 75.f, 3}, {{T, T, T, T}, 50.f, 100.f, 2},
        {{F, T, T, T}, 25.f, 75.f, 1},  {{F, T, F, T}, 0.f, 50.f, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.marking);
        const UI_DrawNCheck::Tally t = UI_DrawNCheck::Count(c.marks, answers);
        EXPECT_FLOAT_EQ(t.markingPercent, c.marking);
        EXPECT_FLOAT_EQ(t.tickPercent, c.ticks);
        EXPECT_EQ(UI_DrawNCheck::Grade(t.markingPercent), c.grade);
    }
    // A grade starts exactly on its limit: 24.9 is still 0 and 25 is already 1. Percentages
    // outside 0 to 100 are held to the lowest and highest grade.
    const std::pair<float, int> edges[] = {{24.9f, 0}, {25.f, 1},  {49.9f, 1},
                                           {74.9f, 2}, {120.f, 3}, {-5.f, 0}};
    for (auto [percent, grade] : edges)
        EXPECT_EQ(UI_DrawNCheck::Grade(percent), grade) << percent;
}

/// The panel with four boxes over three sheets of four answers, its reports and charges counted.
class UI_DrawNCheckTest : public SchoolTest {
public:
    UI_DrawNCheckTest() {
        eng::SceneObject* o = world().CreateObject("UI_DrawNCheck", nullptr);
        // The object stays inactive until its boxes, texts and data are wired, so that whatever
        // the panel does on activation finds its fields filled.
        o->SetActive(false);
        panel = o->AddComponent<UI_DrawNCheck>();
        panel->testCount = Child(o, "Count")->AddComponent<eng::Text>();
        eng::SceneObject* btn = Child(o, "AutoMark");
        btn->AddComponent<eng::RectTransform>();
        panel->autoMarkBtn = btn->AddComponent<eng::Button>();
        panel->timerFill = Child(o, "Timer")->AddComponent<eng::Image>();
        for (int i = 0; i < 4; ++i) {
            eng::SceneObject* b = Child(o, "Box");
            b->AddComponent<eng::RectTransform>()->SetSizeDelta({100.f, 100.f});
            panel->questions.push_back(b->AddComponent<DrawingArea>());
        }
        data = std::make_shared<DrawTestData>();
        // The second sheet is one answer shorter than the others, which leaves the fourth box
        // without a question.
        data->allTests = {{"Sheet1", {T, F, T, F}}, {"Sheet2", {F, F, T}}, {"Sheet3", {T, T, F, F}}};
        panel->data = data;
        o->SetActive(true);
        InteractableDrawTest::OnTestMarked.Attach(this, [this](float m, float) { reports.push_back(m); });
        // Plays the part of the economy: the panel only raises the charge, and the coins leave the
        // stored cash here. Without this listener the balance checked after MarkAll would not
        // move.
        EventManager::Economy::ConsumeCash.Attach(
            this, [this](int coins, eng::Vector3, eng::Transform*, CanvasType) {
                charged += coins;
                UserPrefs::SetTotalCash(UserPrefs::totalCash() - coins);
            });
    }
    ~UI_DrawNCheckTest() override {
        // Both events outlive the fixture and their listeners capture it, so they are detached by
        // owner before it goes.
        InteractableDrawTest::OnTestMarked.DetachOwner(this);
        EventManager::Economy::ConsumeCash.DetachOwner(this);
    }

    DrawingArea& Box(size_t i) { return *panel->questions[i].Get(); }
    std::string Counter() const { return panel->testCount->text(); }

    UI_DrawNCheck* panel = nullptr;
    std::shared_ptr<DrawTestData> data;
    std::vector<float> reports;
    int charged = 0;
};

TEST_F(UI_DrawNCheckTest, Counter_FollowsTheSheetOnShow) {
    panel->ShowNextTest();
    EXPECT_EQ(Counter(), "1/3");
    panel->ShowNextTest();
    EXPECT_EQ(Counter(), "2/3");
    EXPECT_FALSE(Box(3).gameObject().activeSelf()) << "the second sheet has three answers";
    panel->ShowNextTest();
    EXPECT_EQ(Counter(), "3/3");
    // A sheet chosen directly is counted as itself, not as the one shown before it.
    panel->ShowTest(0);
    EXPECT_EQ(Counter(), "1/3");
    panel->ShowTest(2);
    EXPECT_EQ(Counter(), "3/3");
}

TEST_F(UI_DrawNCheckTest, FullyMarkedSheet_IsGradedAndReportedOnce) {
    panel->ShowNextTest();
    // A tick where the sheet wants a cross.
    Box(3).PointerDownAt({-30, -30});
    Box(3).DragTo({30, 30});
    Box(3).PointerUp();
    // A lone stroke gets 0.6 s before its state is read; the two-stroke cross in the MarkAll test
    // is read without a step in between.
    tw.StepSeconds(0.6f);
    ASSERT_EQ(Box(3).state, T);
    for (size_t i = 0; i < 3; ++i)
        Box(i).AutoMark();
    // The two steps bracket the report: nothing 2.4 s after the last mark, one report by 2.7 s.
    // Three of four marks are right, hence 75.
    tw.StepSeconds(2.4f);
    EXPECT_TRUE(reports.empty()) << "the sheet shrinks first";
    tw.StepSeconds(0.3f);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_FLOAT_EQ(reports[0], 75.f);
    for (size_t i = 0; i < 4; ++i)
        EXPECT_FALSE(Box(i).gameObject().activeSelf());
    // Three more seconds would show a second report if the finished sheet were still being
    // checked.
    tw.StepSeconds(3.f);
    EXPECT_EQ(reports.size(), 1u);
}

TEST_F(UI_DrawNCheckTest, AutoMarkButton_IsOfferedAfterFiveSecondsAndOffOnceMarked) {
    panel->ShowNextTest();
    // Brackets the five-second wait from both sides, at 4.9 s and at 5.1 s.
    tw.StepSeconds(4.9f);
    EXPECT_FALSE(panel->autoMarkBtn->interactable());
    tw.StepSeconds(0.2f);
    EXPECT_TRUE(panel->autoMarkBtn->interactable());
    for (size_t i = 0; i < 4; ++i)
        Box(i).AutoMark();
    EXPECT_FALSE(panel->autoMarkBtn->interactable());
}

TEST_F(UI_DrawNCheckTest, MarkAll_ChargesTenCoinsOrDoesNothing) {
    struct Case {
        int coins;
        int charged;
        int left;
        bool marked;
    };
    // Ten coins cover the price exactly and leave 0; nine are refused whole, so nothing is charged
    // and the balance stays 9. The second case also needs ShowTest to wipe the marks the first one
    // left.
    for (const Case c : {Case{10, 10, 0, true}, Case{9, 0, 9, false}}) {
        SCOPED_TRACE(c.coins);
        charged = 0;
        reports.clear();
        UserPrefs::SetTotalCash(c.coins);
        panel->ShowTest(0);
        Box(1).PointerDownAt({-30, 30});
        Box(1).DragTo({30, -30});
        Box(1).PointerUp();
        Box(1).PointerDownAt({-30, -30});
        Box(1).DragTo({30, 30});
        Box(1).PointerUp();
        ASSERT_EQ(Box(1).state, F) << "marked by hand first";
        tw.StepSeconds(5.1f);
        panel->MarkAll();
        EXPECT_EQ(charged, c.charged);
        EXPECT_EQ(UserPrefs::totalCash(), c.left);
        EXPECT_EQ(panel->autoMarkBtn->interactable(), !c.marked) << "a refused charge leaves the button";
        // By 0.3 s the first box is filled and the last is not; by 0.9 s the last one is too. The
        // box crossed by hand already holds the right answer, so the paid sheet reaches 100.
        tw.StepSeconds(0.3f);
        EXPECT_EQ(Box(0).state, c.marked ? T : N);
        EXPECT_EQ(Box(3).state, N) << "the boxes fill one after another";
        tw.StepSeconds(0.6f);
        EXPECT_EQ(Box(3).state, c.marked ? F : N);
        tw.StepSeconds(3.f);
        EXPECT_EQ(reports.size(), c.marked ? 1u : 0u);
        if (c.marked) {
            EXPECT_FLOAT_EQ(reports[0], 100.f);
        }
    }
}

TEST_F(UI_DrawNCheckTest, StrokesOfEveryBox_ShareThePanelsMaterial) {
    panel->ShowNextTest();
    for (size_t i = 0; i < 2; ++i) {
        Box(i).PointerDownAt({30, 30});
        Box(i).DragTo({-30, -30});
        Box(i).PointerUp();
    }
    std::vector<eng::LineRenderer*> lines = world().FindObjectsOfType<eng::LineRenderer>();
    ASSERT_EQ(lines.size(), 2u);
    // Compares the material itself, by identity: one stroke in each of two boxes gives two lines
    // that must use the same one.
    EXPECT_EQ(lines[0]->sharedMaterial(), lines[1]->sharedMaterial());
}

}  // namespace
}  // namespace game::test
