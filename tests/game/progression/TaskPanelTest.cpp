/*
 * Checks the task panel by raising hub events, stepping a test world and then reading the cards,
 * rows, container and recorded calls. The fixture loads the panel template and attaches handlers
 * that stand in for the wallet, sound service, HUD and task count, so what the panel sends out
 * lands in plain vectors and counters. Activating a task adds a card with one row per step, step
 * events move and tick the rows, and completion pays, removes the card and may close the panel.
 * Animations depend on elapsed time, so tests sample just before and just after a moment instead
 * of on it. The day-completed flag, the popup switch and the time scale are global, so they must
 * go back to their defaults after each test. A last test covers the day number and fill share of
 * the progress bar.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/backend/EngineTypes.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Screen.h"
#include "engine/scene/Resources.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/framework/EventManager.h"
#include "game/framework/GameManager.h"
#include "game/framework/PopUpManager.h"
#include "game/progression/ProgressBar.h"
#include "game/progression/ProgressionTypes.h"
#include "game/progression/Task.h"
#include "game/progression/TaskData.h"
#include "game/progression/TaskPanelTypes.h"
#include "game/progression/UITask.h"
#include "game/progression/UITaskBar.h"
#include "game/progression/UITaskManager.h"
#include "tests/support/TestWorld.h"

namespace game::test {
namespace {

using Tasks = EventManager::Tasks;
using TaskPtr = std::shared_ptr<Task>;
using StepPtr = std::shared_ptr<TaskData>;

// Every derived text starts with the title: "Feed" with 3 steps gives the class "Feed class" and
// the rows "Feed step 0" to "Feed step 2". Each step is a separate object, which matters because
// rows are matched by step identity and not by text. Zero steps gives a task with an empty list.
TaskPtr MakeTask(const std::string& title, int steps) {
    auto task = std::make_shared<Task>();
    task->taskTitle = title;
    task->taskClass = title + " class";
    for (int i = 0; i < steps; ++i) {
        auto step = std::make_shared<TaskData>();
        step->taskString = title + " step " + std::to_string(i);
        task->taskData.push_back(step);
    }
    return task;
}

// One recorded AddCash call, with the arguments in the order the hub passes them. The transform is
// a borrowed pointer and is null when no cash counter answers.
struct Payment {
    int amount;
    eng::Vector3 from;
    eng::Transform* flyTo;
    CanvasType canvas;
};

/// The shipped panel template in a fresh world, with the hub entries the task manager, the wallet, the HUD
/// and the sound service would answer recorded or answered by the test.
class TaskPanelTest : public ::testing::Test {
public:
    TaskPanelTest() {
        // Registration comes before the template is instantiated below, because the template is
        // built from components of these types.
        eng::RegisterEngineTypes();
        RegisterProgressionTypes();
        RegisterTaskPanelTypes();
        eng::Resources::Clear();
        // Both switches are global and block the panel's buttons, so they are put in a known state
        // before the panel exists.
        GameManager::isDayCompleted = false;
        PopUpManager::SetPopUpDisabled(false);
        // An empty activeCount still answers 0 here. To get no answer at all a test must also
        // detach the handler, which is what Unanswered does.
        Tasks::GetActiveTaskCount.Attach(this, [this]() -> int { return activeCount.value_or(0); });
        EventManager::Economy::AddCash.Attach(
            this, [this](int amount, eng::Vector3 from, eng::Transform* to, CanvasType canvas) {
                payments.push_back({amount, from, to, canvas});
            });
        EventManager::Sounds::PlaySoundOneShotEnum.Attach(
            this, [this](SoundEffect e, float) { sounds.push_back(e); });
        Tasks::TaskCompletionReminder.Attach(this, [this] { ++reminders; });
        eng::SceneObject* root = eng::Resources::Instantiate("UI_TaskPanel");
        // A constructor cannot use the ASSERT macros, since they return from the function. A
        // failed load therefore leaves the panel null, and the first test is the one that asserts
        // it is not.
        EXPECT_NE(root, nullptr);
        panel = root ? root->GetComponent<UITaskManager>() : nullptr;
        // One frame runs before the test body, so a test meets the panel after its first update.
        tw.Step();
    }
    // Puts the globals back even when a test stops early at an ASSERT. Without this a paused clock
    // or a blocked popup switch would leak into the next test.
    ~TaskPanelTest() override {
        GameManager::isDayCompleted = false;
        PopUpManager::SetPopUpDisabled(false);
        eng::Time::SetTimeScale(1.f);
    }

    /// The query unanswered, as when no task manager is in the scene.
    void Unanswered() { Tasks::GetActiveTaskCount.DetachOwner(this); }

    // Looks only at direct children of the content object and keeps their order, so the newest
    // card is at the back. A card that is still playing its leaving animation is counted until its
    // object is destroyed.
    std::vector<UITask*> Cards() const {
        std::vector<UITask*> out;
        for (eng::Transform* child : panel->content.Get()->children())
            if (auto* card = child->gameObject().GetComponent<UITask>()) out.push_back(card);
        return out;
    }
    // A wrong count is reported but does not stop the test, while at(0) throws on an empty list
    // instead of reading past it. The reference dangles once the card has left.
    UITask& OnlyCard() const {
        auto cards = Cards();
        EXPECT_EQ(cards.size(), 1u);
        return *cards.at(0);
    }
    // Rows come back in step order, so bars[i] belongs to taskData[i]. Each listed object must
    // still exist and carry a UITaskBar.
    static std::vector<UITaskBar*> Bars(const UITask& card) {
        std::vector<UITaskBar*> out;
        for (const auto& obj : card.instantiatedBars)
            out.push_back(obj.Get()->GetComponent<UITaskBar>());
        return out;
    }
    eng::RectTransform& Container() const { return *panel->tasksContainer.Get(); }
    // Counts since the last time the list was cleared. Tests that loop over cases clear the list
    // so that each case can expect an exact number.
    int Count(SoundEffect e) const {
        int n = 0;
        for (SoundEffect s : sounds)
            n += s == e;
        return n;
    }
    // The reminder counts raises of this event, so thirty ticks stand for thirty seconds without
    // running a single frame or animation.
    void Ticks(int n) {
        for (int i = 0; i < n; ++i)
            EventManager::Timer::OnTickGameTime.Raise();
    }

    // Declared first, so the world exists before the constructor body instantiates the panel and
    // is destroyed after the other members.
    eng::test::TestWorld tw;
    UITaskManager* panel = nullptr;
    // The default of 1 keeps the panel open after a completion and lets the reminder count. Tests
    // that want it to close or stay idle set 0.
    std::optional<int> activeCount = 1;
    std::vector<Payment> payments;
    std::vector<SoundEffect> sounds;
    int reminders = 0;
};

// The container is hidden by being inactive while the panel object itself stays live, so it can
// still hear the first activation.
TEST_F(TaskPanelTest, Template_LoadsWithEveryReferenceAndStartsHidden) {
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(tw.log().ErrorCount(), 0);
    EXPECT_FLOAT_EQ(panel->_containerWidth, 620.f);
    EXPECT_FALSE(Container().gameObject().activeSelf());
    EXPECT_FALSE(panel->isTaskPanelOpen);
}

// The height grows by 106 per row less 64 of spare room: 1 step gives 106 - 64 = 42, and 3 steps
// give 318 - 64 = 254. The width must not change.
TEST_F(TaskPanelTest, Card_ShowsTheTaskWithOneSlidingRowPerStepAndGrowsPerStep) {
    struct Case {
        int steps;
        float growth;
    } cases[] = {{1, 42.f}, {3, 254.f}};  // one row pitch a step, less the closed card's spare room
    for (const Case& c : cases) {
        SCOPED_TRACE(c.steps);
        TaskPtr task = MakeTask("Feed", c.steps);
        Tasks::OnTaskActivated.Raise(task);
        // The card of the previous case is still in the panel, so the new one is taken from the
        // back.
        UITask& card = *Cards().back();
        const auto& rect = *card.ui_Expansion.rectTransform.Get();
        EXPECT_FLOAT_EQ(rect.sizeDelta().y, card.ui_Expansion.initialSize.y + c.growth);
        EXPECT_FLOAT_EQ(rect.sizeDelta().x, card.ui_Expansion.initialSize.x);
        EXPECT_EQ(card.taskBrief.Get()->text(), "- Feed -");
        EXPECT_EQ(card.taskLabel.Get()->text(), "Feed class");
        // The reward is one of two values, so the test accepts either and then checks that the
        // label shows the value that was chosen.
        EXPECT_TRUE(card._taskCompleteRewardCash == 5 || card._taskCompleteRewardCash == 10);
        EXPECT_EQ(card.rewardCashText.Get()->text(), std::to_string(card._taskCompleteRewardCash));
        auto bars = Bars(card);
        ASSERT_EQ(bars.size(), static_cast<size_t>(c.steps));
        for (int i = 0; i < c.steps; ++i) {
            EXPECT_EQ(bars[i]->taskText.Get()->text(), "Feed step " + std::to_string(i));
            EXPECT_FALSE(bars[i]->tickObj.Get()->activeSelf());
        }
        // The last row starts its slide (steps - 1) x 0.25 s after the first, which starts at 0.5 s.
        tw.StepSeconds(0.3f);
        // At 0.3 s the first row has not begun its slide and must still be exactly at its start
        // position.
        EXPECT_FLOAT_EQ(bars[0]->transform().localPosition().x, -229.f);
        // Leaves each case 0.55 s after its last row starts. With 3 steps the last row starts at
        // 0.5 + 2 x 0.25 = 1.0 s, and the total time is 0.3 + 0.5 + 0.75 = 1.55 s.
        tw.StepSeconds(0.5f + 0.25f * static_cast<float>(c.steps));
        for (UITaskBar* bar : bars)
            EXPECT_NEAR(bar->transform().localPosition().x, 287.f, 0.01f);
        EXPECT_EQ(Count(SoundEffect::NewTask), 1);
        sounds.clear();
        EXPECT_EQ(tw.log().ErrorCount(), 0);
    }
}

// The scroll is 106 per net completed row, held between 0 and the steps less two. Five steps allow
// 3 x 106 = 318, so three and five completions end at the same place. Four steps with two
// completions and one reset end at 106.
TEST_F(TaskPanelTest, Card_ScrollsCompletedRowsUpButNeverPastTheLastTwoNorBelowZero) {
    struct Case {
        const char* name;
        int steps;
        int completions;
        int resets;
        float y;
    } cases[] = {
        {"one step never scrolls", 1, 1, 0, 0.f},
        {"three of five", 5, 3, 0, 318.f},
        {"five of five stops at the limit", 5, 5, 0, 318.f},
        {"resets beyond the completions", 3, 1, 3, 0.f},
        {"a reset undoes one row", 4, 2, 1, 106.f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TaskPtr task = MakeTask("Scroll", c.steps);
        TaskPtr other = MakeTask("Other", 5);
        Tasks::OnTaskActivated.Raise(task);
        UITask& card = *Cards().back();
        for (int i = 0; i < c.completions; ++i) {
            // The index wraps around, so a case may ask for more completions than it has steps.
            Tasks::OnTaskStepCompleted.Raise(task, task->taskData[i % c.steps]);
            // Another task's steps leave this card alone.
            Tasks::OnTaskStepCompleted.Raise(other, other->taskData[0]);
        }
        for (int i = 0; i < c.resets; ++i)
            Tasks::OnTaskStepReset.Raise(task, task->taskData[0]);
        // The target is already final before any frame runs, however many events came in. The
        // visible position only reaches it during the step below.
        EXPECT_FLOAT_EQ(card.ScrollTarget(), c.y);
        tw.StepSeconds(1.1f);
        EXPECT_NEAR(card.layout.Get()->anchoredPosition().y, c.y, 0.01f);
        EXPECT_FLOAT_EQ(card.layout.Get()->anchoredPosition().x, 0.f);
        // The card sheds the rows that scrolled away, so no blank band stays at its foot.
        const float full = 150.f - 64.f + 106.f * static_cast<float>(c.steps);
        // Five steps give a full height of 86 + 530 = 616. Scrolled by 318 the card is 298 high,
        // which is the fixed 86 plus two rows of 106.
        EXPECT_NEAR(card.gameObject().GetComponent<eng::RectTransform>()->sizeDelta().y, full - c.y, 0.01f);
    }
}

// Follows one row through completion, reset, and a reset that interrupts a completion, with a
// second row as a control that must not change.
TEST_F(TaskPanelTest, Rows_TickOnTheirStepFromAnyTaskAndUntickOnReset) {
    TaskPtr task = MakeTask("Rows", 2);
    Tasks::OnTaskActivated.Raise(task);
    auto bars = Bars(OnlyCard());
    StepPtr first = task->taskData[0];
    // Matched by the step asset alone: a different task naming the same step ticks the row.
    TaskPtr sharing = std::make_shared<Task>();
    sharing->taskData = {first};
    Tasks::OnTaskStepCompleted.Raise(sharing, first);
    // Both rows hear the event, but only the matching one makes the sound.
    EXPECT_EQ(Count(SoundEffect::ActionPerformed), 1);
    tw.StepSeconds(0.1f);
    // Sampled during the pulse, when the row is larger than normal. The tick and the sprite are
    // read only after the pulse has ended.
    EXPECT_GT(bars[0]->transform().localScale().x, 1.f);
    tw.StepSeconds(1.2f);
    EXPECT_TRUE(bars[0]->tickObj.Get()->activeSelf());
    EXPECT_FLOAT_EQ(bars[0]->tickObj.Get()->transform().localScale().x, 1.f);
    EXPECT_EQ(bars[0]->taskBarImage.Get()->spriteName(), bars[0]->taskBar_completeSprite);
    EXPECT_FLOAT_EQ(bars[0]->transform().localScale().x, 1.f);
    EXPECT_FALSE(bars[1]->tickObj.Get()->activeSelf());
    EXPECT_EQ(bars[1]->taskBarImage.Get()->spriteName(), bars[1]->taskBar_IncompleteSprite);

    Tasks::OnTaskStepReset.Raise(task, first);
    // A reset shows at once, with no frame in between, unlike a completion.
    EXPECT_FALSE(bars[0]->tickObj.Get()->activeSelf());
    EXPECT_EQ(bars[0]->taskBarImage.Get()->spriteName(), bars[0]->taskBar_IncompleteSprite);

    // A reset while the completion still pulses must not be ticked by the pulse's end.
    Tasks::OnTaskStepCompleted.Raise(task, first);
    tw.StepSeconds(0.05f);
    Tasks::OnTaskStepReset.Raise(task, first);
    // Runs well past the end of the pulse, so a tick left scheduled by the interrupted completion
    // would have appeared by now. The scale must also be back at 1 and not stuck partway.
    tw.StepSeconds(1.5f);
    EXPECT_FALSE(bars[0]->tickObj.Get()->activeSelf());
    EXPECT_FLOAT_EQ(bars[0]->transform().localScale().x, 1.f);
}

// No step event is raised here. The row reads isFinished when the card is built, which covers a
// step shared with a task that finished it earlier.
TEST_F(TaskPanelTest, Rows_OfStepsAlreadyFinishedStartTicked) {
    TaskPtr task = MakeTask("Shared", 2);
    task->taskData[1]->isFinished = true;
    Tasks::OnTaskActivated.Raise(task);
    auto bars = Bars(OnlyCard());
    EXPECT_FALSE(bars[0]->tickObj.Get()->activeSelf());
    EXPECT_TRUE(bars[1]->tickObj.Get()->activeSelf());
    EXPECT_EQ(bars[1]->taskBarImage.Get()->spriteName(), bars[1]->taskBar_completeSprite);
}

// Two clocks are involved: the payment runs on real time and the leaving animation on game time.
// The test pauses game time to tell them apart, then follows the animation to the removal of the
// card.
TEST_F(TaskPanelTest, Completion_PaysTheShownRewardOnceTwoRealSecondsLaterThenTheCardLeaves) {
    eng::SceneObject* counter = tw.world().CreateObject("CashCounter");
    EventManager::UI::GetCashTransform.Attach(
        this, [counter]() -> eng::Transform* { return &counter->transform(); });
    TaskPtr task = MakeTask("Pay", 1);
    TaskPtr other = MakeTask("Else", 1);
    Tasks::OnTaskActivated.Raise(task);
    UITask& card = OnlyCard();
    const int reward = card._taskCompleteRewardCash;
    // This reference turns false when the object is destroyed, so it can be tested after the card
    // has gone. The plain card reference above cannot.
    eng::Ref<eng::SceneObject> cardObj(card.gameObject());

    // The other task's completion must not pay from this card, and the repeated one must not pay
    // twice. One payment is expected from these three events.
    Tasks::OnTaskCompleted.Raise(other);
    Tasks::OnTaskCompleted.Raise(task);
    Tasks::OnTaskCompleted.Raise(task);
    // The payment waits on real time, so a paused game still pays.
    eng::Time::SetTimeScale(0.f);
    tw.StepSeconds(1.9f);
    EXPECT_TRUE(payments.empty());
    tw.StepSeconds(0.2f);
    ASSERT_EQ(payments.size(), 1u);
    EXPECT_EQ(payments[0].amount, reward);
    EXPECT_EQ(payments[0].canvas, CanvasType::Overlay);
    EXPECT_EQ(payments[0].flyTo, &counter->transform());
    // With an overlay canvas the start point is in screen units, here the middle of the screen
    // with no depth.
    EXPECT_FLOAT_EQ(payments[0].from.x, eng::Screen::width() * 0.5f);
    EXPECT_FLOAT_EQ(payments[0].from.y, eng::Screen::height() * 0.5f);
    EXPECT_FLOAT_EQ(payments[0].from.z, 0.f);

    // The leaving animation runs on game time: it waited through the pause.
    eng::Time::SetTimeScale(1.f);
    // Game time since the completion is now 1.4 s. The later samples are at 2.1 s, when the card
    // is masked and shrunk to 484 by 100, at 2.9 s, after the swoosh, and at 3.7 s, when it is
    // gone.
    tw.StepSeconds(1.4f);
    ASSERT_TRUE(cardObj);
    EXPECT_EQ(cardObj.Get()->GetComponent<eng::RectMask2D>(), nullptr);
    tw.StepSeconds(0.7f);
    EXPECT_NE(cardObj.Get()->GetComponent<eng::RectMask2D>(), nullptr);
    EXPECT_NEAR(card.ui_Expansion.rectTransform.Get()->sizeDelta().x, 484.f, 0.01f);
    EXPECT_NEAR(card.ui_Expansion.rectTransform.Get()->sizeDelta().y, 100.f, 0.01f);
    EXPECT_EQ(Count(SoundEffect::Swoosh), 0);
    tw.StepSeconds(0.8f);
    EXPECT_EQ(Count(SoundEffect::Swoosh), 1);
    tw.StepSeconds(0.8f);
    EXPECT_FALSE(cardObj);
    EXPECT_EQ(payments.size(), 1u);
}

// Nothing is attached to GetCashTransform here. The reward must still be paid, with a null
// transform and not a skipped call.
TEST_F(TaskPanelTest, Completion_WithoutACashCounterPaysWithNoFlyToPoint) {
    TaskPtr task = MakeTask("Pay", 1);
    Tasks::OnTaskActivated.Raise(task);
    Tasks::OnTaskCompleted.Raise(task);
    tw.StepSeconds(2.1f);
    ASSERT_EQ(payments.size(), 1u);
    EXPECT_EQ(payments[0].flyTo, nullptr);
}

// An unanswered count is not the same as a count of zero: only an actual 0 closes the panel.
TEST_F(TaskPanelTest, Completion_ClosesThePanelOnlyWhenNoTaskIsLeft) {
    struct Case {
        const char* name;
        std::optional<int> active;
        bool open;
    } cases[] = {
        {"none left", 0, false},
        {"the next one started", 1, true},
        {"nobody answers", std::nullopt, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TaskPtr task = MakeTask("Close", 1);
        Tasks::OnTaskActivated.Raise(task);
        tw.StepSeconds(0.6f);
        EXPECT_TRUE(panel->isTaskPanelOpen);
        EXPECT_TRUE(Container().gameObject().activeSelf());
        EXPECT_NEAR(Container().localScale().x, 0.87f, 0.001f);

        activeCount = c.active;
        // Setting activeCount to empty is not enough, because the attached handler would then
        // answer 0 and the panel would close.
        if (!c.active) Unanswered();
        Tasks::OnTaskCompleted.Raise(task);
        tw.StepSeconds(0.4f);
        // The close is delayed, so the panel is still open 0.4 s after the completion even when no
        // task is left.
        EXPECT_TRUE(panel->isTaskPanelOpen);
        tw.StepSeconds(0.8f);
        EXPECT_EQ(panel->isTaskPanelOpen, c.open);
        EXPECT_EQ(Container().gameObject().activeSelf(), c.open);

        // Leave the panel open and answered for the next case.
        if (!c.active)
            Tasks::GetActiveTaskCount.Attach(this, [this]() -> int { return activeCount.value_or(0); });
        activeCount = 1;
        // Long enough for the leaving card to be destroyed, so the next case starts with an empty
        // panel.
        tw.StepSeconds(4.f);
        // A leaving card finishes and goes even inside a closed panel.
        EXPECT_TRUE(Cards().empty());
    }
}

// The second activation arrives before the first card has paid or left. Neither the removal of
// that card nor its delayed close check may affect the new one.
TEST_F(TaskPanelTest, Completion_AndTheNextActivationAtOnceKeepThePanelOpenWithBothCards) {
    TaskPtr first = MakeTask("First", 1);
    TaskPtr second = MakeTask("Second", 2);
    Tasks::OnTaskActivated.Raise(first);
    tw.StepSeconds(1.f);
    Tasks::OnTaskCompleted.Raise(first);
    Tasks::OnTaskActivated.Raise(second);
    EXPECT_EQ(Cards().size(), 2u);
    tw.StepSeconds(1.f);
    EXPECT_TRUE(panel->isTaskPanelOpen);
    tw.StepSeconds(3.f);
    ASSERT_EQ(Cards().size(), 1u);
    EXPECT_EQ(Cards()[0]->_task, second);
    EXPECT_TRUE(Container().gameObject().activeSelf());
}

// At 0.7 s the panel already counts as closed but its animation is still running. The end of that
// old animation must not hide the container after the new activation has opened it.
TEST_F(TaskPanelTest, Reopening_WhileTheCloseAnimationRunsShowsThePanelAgain) {
    TaskPtr first = MakeTask("First", 1);
    Tasks::OnTaskActivated.Raise(first);
    tw.StepSeconds(1.f);
    activeCount = 0;
    Tasks::OnTaskCompleted.Raise(first);
    tw.StepSeconds(0.7f);
    EXPECT_FALSE(panel->isTaskPanelOpen);
    activeCount = 1;
    Tasks::OnTaskActivated.Raise(MakeTask("Later", 1));
    tw.StepSeconds(1.f);
    EXPECT_TRUE(panel->isTaskPanelOpen);
    EXPECT_TRUE(Container().gameObject().activeSelf());
    EXPECT_NEAR(Container().localScale().x, 0.87f, 0.001f);
}

// The reminder fires on the thirtieth tick and sets the count back to 0. Step progress and task
// completion set it back too, so 20 + 29 ticks around a completed step raise nothing.
TEST_F(TaskPanelTest, Reminder_FallsDueEveryThirtyActiveSecondsWithoutProgress) {
    Tasks::OnTaskActivated.Raise(MakeTask("Idle", 2));
    eng::SceneObject& warning = *panel->warningObj.Get();
    Ticks(29);
    EXPECT_EQ(reminders, 0);
    Ticks(1);
    EXPECT_EQ(reminders, 1);
    EXPECT_EQ(Count(SoundEffect::ReminderBell), 1);
    EXPECT_FLOAT_EQ(panel->currentTime, 0.f);
    tw.Step();
    EXPECT_TRUE(warning.activeSelf());
    tw.StepSeconds(1.1f);
    // The container has stopped turning and is upright again while the warning may still be
    // showing. The warning is hidden by the later check.
    EXPECT_NEAR(Container().localEulerAngles().z, 0.f, 0.01f);
    tw.StepSeconds(4.f);
    EXPECT_FALSE(warning.activeSelf());

    // Progress restarts the count.
    Ticks(20);
    // Null arguments are enough, because the panel restarts its count for any progress. The card
    // on screen hears the same event and must cope with a null task and step.
    Tasks::OnTaskStepCompleted.Raise(nullptr, nullptr);
    Ticks(29);
    EXPECT_EQ(reminders, 1);
    Tasks::OnTaskCompleted.Raise(nullptr);
    Ticks(29);
    EXPECT_EQ(reminders, 1);
    Ticks(1);
    EXPECT_EQ(reminders, 2);
}

// Disabling silences the reminder but not the counter. If the count stayed at 30, enabling would
// ring on the very next tick instead of after a full interval.
TEST_F(TaskPanelTest, Reminder_DisabledStillRestartsItsCount) {
    Tasks::OnTaskActivated.Raise(MakeTask("Idle", 1));
    Tasks::DisableReminder.Raise();
    Ticks(30);
    EXPECT_EQ(reminders, 0);
    EXPECT_EQ(Count(SoundEffect::ReminderBell), 0);
    EXPECT_FLOAT_EQ(panel->currentTime, 0.f);
    Tasks::EnableReminder.Raise();
    Ticks(29);
    EXPECT_EQ(reminders, 0);
    Ticks(1);
    EXPECT_EQ(reminders, 1);
}

// Sixty ticks would be two reminders if they counted. A zero count and a missing answer both hold
// the counter at 0.
TEST_F(TaskPanelTest, Reminder_CountsOnlyWhileATaskIsActive) {
    activeCount = 0;
    Ticks(60);
    EXPECT_FLOAT_EQ(panel->currentTime, 0.f);
    Unanswered();
    Ticks(60);
    EXPECT_FLOAT_EQ(panel->currentTime, 0.f);
    EXPECT_EQ(reminders, 0);
}

// The cases depend on their order, since each starts where the one before ended: hiding slides x
// to 33 - 310 = -277 and unhiding brings it back to 277. Collapsing then changes only the height,
// from 280 to 120.
TEST_F(TaskPanelTest, Buttons_SlideAndResizeTheContainerAndSwapThemselves) {
    Tasks::OnTaskActivated.Raise(MakeTask("Buttons", 1));
    tw.StepSeconds(0.6f);
    struct Case {
        const char* name;
        eng::Ref<eng::Button> UITaskManager::*press;
        eng::Ref<eng::Button> UITaskManager::*shown;
        float x, height;
    } cases[] = {
        {"hide", &UITaskManager::hideBtn, &UITaskManager::unhideBtn, 33.f - 310.f, 280.f},
        {"unhide", &UITaskManager::unhideBtn, &UITaskManager::hideBtn, 310.f - 33.f, 280.f},
        {"collapse", &UITaskManager::collapseBtn, &UITaskManager::expandBtn, 277.f, 120.f},
        {"expand", &UITaskManager::expandBtn, &UITaskManager::collapseBtn, 277.f, 280.f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sounds.clear();
        (panel->*c.press).Get()->Press();
        EXPECT_EQ(Count(SoundEffect::UI_Click), 1);
        // The two buttons swap at once, before the slide or resize has run.
        EXPECT_FALSE((panel->*c.press).Get()->gameObject().activeSelf());
        EXPECT_TRUE((panel->*c.shown).Get()->gameObject().activeSelf());
        tw.StepSeconds(0.6f);
        EXPECT_NEAR(Container().anchoredPosition().x, c.x, 0.01f);
        EXPECT_NEAR(Container().sizeDelta().y, c.height, 0.01f);
        EXPECT_NEAR(Container().sizeDelta().x, 620.f, 0.01f);
    }
}

TEST_F(TaskPanelTest, Cards_StackWithoutOverlapAndTheExpandedContainerHoldsThemWhole) {
    auto first = MakeTask("First", 3);
    Tasks::OnTaskActivated.Raise(first);
    Tasks::OnTaskActivated.Raise(MakeTask("Second", 4));
    tw.StepSeconds(0.6f);
    auto cards = Cards();
    ASSERT_EQ(cards.size(), 2u);
    auto rect = [](UITask* card) -> eng::RectTransform& {
        return *card->gameObject().GetComponent<eng::RectTransform>();
    };
    // The shipped card: 150 high, less a 64 band, plus a 106 row per step; the container's header is 52.
    constexpr float kFirst = 150.f - 64.f + 3 * 106.f, kSecond = 150.f - 64.f + 4 * 106.f;
    constexpr float kGap = UITaskManager::kCardSpacing;
    EXPECT_NEAR(rect(cards[0]).rect().height, kFirst, 0.01f);
    EXPECT_NEAR(rect(cards[0]).anchoredPosition().y, 0.f, 0.01f);
    EXPECT_NEAR(rect(cards[1]).anchoredPosition().y, -(kFirst + kGap), 0.01f) << "right below the first";
    EXPECT_NEAR(Container().sizeDelta().y, 52.f + kFirst + kGap + kSecond + kGap, 0.01f);

    panel->collapseBtn.Get()->Press();
    tw.StepSeconds(0.6f);
    // The cards keep their full height inside the collapsed container, and their layout must not
    // push it open again.
    EXPECT_NEAR(Container().sizeDelta().y, UITaskManager::kCollapsedHeight, 0.01f) << "collapsed stays so";
    panel->expandBtn.Get()->Press();
    tw.StepSeconds(0.6f);
    EXPECT_NEAR(Container().sizeDelta().y, 52.f + kFirst + kGap + kSecond + kGap, 0.01f);

    // The first card leaves: the second moves up into its place and the container shrinks to it.
    Tasks::OnTaskCompleted.Raise(first);
    // Covers the whole leaving sequence as well as the move of the remaining card, so only final
    // positions are compared.
    tw.StepSeconds(4.f);
    cards = Cards();
    ASSERT_EQ(cards.size(), 1u);
    EXPECT_NEAR(rect(cards[0]).anchoredPosition().y, 0.f, 0.01f);
    EXPECT_NEAR(Container().sizeDelta().y, 52.f + kSecond + kGap, 0.01f);
}

// Each switch is tested alone, so either one is enough to block a click. A blocked click makes no
// sound, moves nothing and swaps no button.
TEST_F(TaskPanelTest, Buttons_DoNothingAfterTheDayOrWhilePopupsAreOff) {
    Tasks::OnTaskActivated.Raise(MakeTask("Locked", 1));
    tw.StepSeconds(0.6f);
    struct Case {
        const char* name;
        bool dayCompleted;
        bool popupsOff;
    } cases[] = {{"day completed", true, false}, {"popups off", false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sounds.clear();
        GameManager::isDayCompleted = c.dayCompleted;
        PopUpManager::SetPopUpDisabled(c.popupsOff);
        // Calls the handlers directly, which shows that the guard sits in the handlers themselves
        // and not in the buttons.
        panel->OnClickHide();
        panel->OnClickCollapse();
        tw.StepSeconds(0.6f);
        EXPECT_EQ(Count(SoundEffect::UI_Click), 0);
        EXPECT_NEAR(Container().anchoredPosition().x, 277.f, 0.01f);
        EXPECT_NEAR(Container().sizeDelta().y, 280.f, 0.01f);
        EXPECT_TRUE(panel->hideBtn.Get()->gameObject().activeSelf());
        EXPECT_TRUE(panel->collapseBtn.Get()->gameObject().activeSelf());
    }
}

// No frame is run, so a toggle takes effect at once. With 2 steps the expanded height is the first
// size plus 212 - 64 = 148, and the second toggle must restore exactly that.
TEST_F(TaskPanelTest, CardToggle_CollapsesToItsFirstSizeAndHidesTheRows) {
    Tasks::OnTaskActivated.Raise(MakeTask("Toggle", 2));
    UITask& card = OnlyCard();
    const auto& rect = *card.ui_Expansion.rectTransform.Get();
    const float expanded = rect.sizeDelta().y;
    card.ToggleTasks();
    EXPECT_FALSE(card.isExpanded);
    EXPECT_FLOAT_EQ(rect.sizeDelta().y, card.ui_Expansion.initialSize.y);
    for (UITaskBar* bar : Bars(card))
        EXPECT_FALSE(bar->gameObject().activeSelf());
    card.ToggleTasks();
    EXPECT_FLOAT_EQ(rect.sizeDelta().y, expanded);
    for (UITaskBar* bar : Bars(card))
        EXPECT_TRUE(bar->gameObject().activeSelf());
}

// Padding counts digits and not the minus sign, so -7 becomes "-07". Longer numbers such as 123
// are not cut.
TEST(ProgressBarTest, DayNumberShowsWithAtLeastTwoDigits) {
    struct Case {
        int day;
        const char* text;
    } cases[] = {{7, "07"}, {0, "00"}, {12, "12"}, {123, "123"}, {-7, "-07"}};
    for (const Case& c : cases)
        EXPECT_EQ(ProgressBar::TwoDigits(c.day), c.text) << c.day;

    eng::test::TestWorld tw;
    eng::SceneObject* obj = tw.world().CreateObject("Progress");
    auto* bar = obj->AddComponent<ProgressBar>();
    bar->dayName = tw.world().CreateObject("DayName", &obj->transform())->AddComponent<eng::Text>();
    // The day label comes from the second argument, so 3 is shown as "03".
    bar->SetupProgress(5, 3);
    EXPECT_EQ(bar->dayName.Get()->text(), "03");
    EXPECT_FLOAT_EQ(bar->perLevelFill(), 0.f);
    bar->taskCount = 4;
    // Each task fills one share of the bar: 1 / 4 = 0.25.
    EXPECT_FLOAT_EQ(bar->perLevelFill(), 0.25f);
}

}  // namespace
}  // namespace game::test
