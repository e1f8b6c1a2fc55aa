/*
 * Exercises the true-or-false panel by pressing its buttons and stepping time, watching which
 * statement and icon are shown, which haptics and sounds are raised, and when completion is
 * called. Panels come either from Make, which builds one from a list of answers, or from the
 * shipped asset; both pass through Opened, which activates the panel, hooks its completion and
 * steps once before any mark. The hub handlers change the global time scale as the panel opens and
 * closes, so the destructor has to restore it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/scene/AssetPaths.h"
#include "engine/scene/Resources.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/framework/EventManager.h"
#include "game/household/HouseholdTypes.h"
#include "game/household/UI_TestCheck.h"
#include "tests/game/interaction/InteractionTestSupport.h"

namespace game::test {
namespace {

/// A test-check panel built from a list of answers, or the shipped one, with the hub's pause standing
/// in for the game manager's: game time stops while the panel is open, so every wait here is real time.
class TestCheckPanelTest : public InteractionTest {
public:
    TestCheckPanelTest() {
        // The household types and the asset root are set up for the test that instantiates the
        // shipped panel by name.
        RegisterHouseholdTypes();
        eng::Assets::SetRoot(HOMEDAY_ASSETS_DIR);
        EventManager::Game::PauseTimeScale.Attach(this, [] { eng::Time::SetTimeScale(0.f); });
        EventManager::Game::ResumeTimeScale.Attach(this, [] { eng::Time::SetTimeScale(1.f); });
        EventManager::Haptics::PlayHaptic.Attach(this, [this](GameHaptic h) { haptics.push_back(h); });
        EventManager::Sounds::PlaySoundOneShotEnum.Attach(
            this, [this](SoundEffect s, float) { sounds.push_back(s); });
    }
    ~TestCheckPanelTest() override {
        EventManager::Game::PauseTimeScale.DetachOwner(this);
        EventManager::Game::ResumeTimeScale.DetachOwner(this);
        EventManager::Haptics::PlayHaptic.DetachOwner(this);
        EventManager::Sounds::PlaySoundOneShotEnum.DetachOwner(this);
        // The time scale is global and some tests end with the panel still open, so without this
        // the next test could start with game time stopped.
        eng::Time::SetTimeScale(1.f);
    }

    // Builds a panel with one statement per answer, in the same order, so that an index into
    // `answers` is also an index into `questions`.
    UI_TestCheck* Make(const std::vector<bool>& answers) {
        eng::SceneObject* o = world().CreateObject("UI_TestCheck", nullptr);
        o->SetActive(false);
        auto* check = o->AddComponent<UI_TestCheck>();
        for (bool answer : answers) {
            eng::SceneObject* s = world().CreateObject("Statement", &o->transform());
            // Statements start hidden, so one that is seen later was shown by the panel itself.
            s->SetActive(false);
            check->questions.push_back({s, answer});
        }
        // Each pair carries a pointer to a field of the panel, so the assignment in the loop body
        // fills in the panel and not a copy.
        for (auto [name, btn] :
             {std::pair{"TrueBtn", &check->trueBtn}, std::pair{"FalseBtn", &check->falseBtn}})
            *btn = world().CreateObject(name, &o->transform())->AddComponent<eng::Button>();
        for (auto [name, icon] :
             {std::pair{"Tick", &check->tickIcon}, std::pair{"Cross", &check->crossIcon}}) {
            *icon = world().CreateObject(name, &o->transform());
            (*icon)->SetActive(false);
        }
        return Opened(o);
    }
    // Gives null, with a failure recorded, for a null object or one without the panel component;
    // callers have to assert on the result before using it.
    UI_TestCheck* Opened(eng::SceneObject* o) {
        auto* check = o ? o->GetComponent<UI_TestCheck>() : nullptr;
        EXPECT_NE(check, nullptr);
        if (!check) return nullptr;
        o->SetActive(true);
        // Set before any mark is made, so no completion can be missed.
        check->onComplete = [this] { ++completions; };
        tw.Step();
        return check;
    }
    // Goes through the button's Press, so the wiring from button to panel is tested as well as the
    // marking.
    static void Mark(UI_TestCheck& check, bool value) { (value ? check.trueBtn : check.falseBtn)->Press(); }
    // An unset or destroyed reference counts as not shown.
    static bool Shown(const eng::Ref<eng::SceneObject>& o) { return o && o->activeSelf(); }
    // Returns the index of the visible statement, or -1 when none is visible, and records a
    // failure if it finds a second one.
    static int ShownStatement(const UI_TestCheck& check) {
        int shown = -1;
        for (size_t i = 0; i < check.questions.size(); ++i)
            if (Shown(check.questions[i].obj)) {
                EXPECT_EQ(shown, -1) << "one statement at a time";
                shown = static_cast<int>(i);
            }
        return shown;
    }
    int Count(GameHaptic h) const { return static_cast<int>(std::count(haptics.begin(), haptics.end(), h)); }

    std::vector<GameHaptic> haptics;
    std::vector<SoundEffect> sounds;
    // Counts over the whole test and is not reset between cases.
    int completions = 0;
};

TEST_F(TestCheckPanelTest, ARightMarkTicksAndMovesOnAndAWrongOneCrossesAndStays) {
    struct Case {
        bool answer;
        bool mark;
        bool right;
    };
    for (Case c : {Case{true, true, true}, Case{true, false, false}, Case{false, true, false},
                   Case{false, false, true}}) {
        SCOPED_TRACE(testing::Message() << "statement " << c.answer << ", marked " << c.mark);
        haptics.clear();
        // The second statement keeps a right mark from ending the test: the panel moves on to
        // index 1 and `completions` stays 0.
        UI_TestCheck* check = Make({c.answer, !c.answer});
        ASSERT_NE(check, nullptr);
        EXPECT_EQ(ShownStatement(*check), 0);
        Mark(*check, c.mark);
        EXPECT_EQ(Shown(check->tickIcon), c.right);
        EXPECT_EQ(Shown(check->crossIcon), !c.right);
        EXPECT_EQ(haptics, (std::vector<GameHaptic>{c.right ? GameHaptic::Success : GameHaptic::Warning}));
        // Long enough both for the next statement to arrive after a right mark and for the cross
        // to vanish after a wrong one.
        tw.StepSeconds(UI_TestCheck::kNextAfter + 0.5f);
        EXPECT_EQ(check->currentQuestion, c.right ? 1 : 0);
        EXPECT_EQ(ShownStatement(*check), c.right ? 1 : 0);
        EXPECT_FALSE(Shown(check->tickIcon));
        EXPECT_FALSE(Shown(check->crossIcon)) << "the cross goes after its second";
        // Whichever statement is current, it must be back at full size once the waiting is over.
        EXPECT_EQ(
            check->questions[static_cast<size_t>(check->currentQuestion)].obj->transform().localScale().x,
            1.f);
        EXPECT_EQ(completions, 0);
        // Destroy is followed by a step so that the old panel is gone before the next case makes
        // its own.
        world().Destroy(&check->gameObject());
        tw.Step();
    }
}

// Each press puts the cross back to full size, even while the last one is shrinking away.
TEST_F(TestCheckPanelTest, EveryWrongPressRestartsTheCrossAndNeverEndsTheTest) {
    UI_TestCheck* check = Make({true});
    ASSERT_NE(check, nullptr);
    for (int press = 0; press < 5; ++press) {
        Mark(*check, false);
        EXPECT_TRUE(Shown(check->crossIcon));
        EXPECT_EQ(check->crossIcon->transform().localScale().x, 1.f);
        // Stops while the cross is still visible but already shrinking, so the next press
        // interrupts that animation midway.
        tw.StepSeconds(0.85f);
        EXPECT_LT(check->crossIcon->transform().localScale().x, 1.f) << "shrinking by now";
    }
    EXPECT_EQ(Count(GameHaptic::Warning), 5);
    // With the 0.85 s already stepped this makes 1.35 s since the last press, enough for the cross
    // to finish and hide.
    tw.StepSeconds(0.5f);
    EXPECT_FALSE(Shown(check->crossIcon));
    EXPECT_EQ(check->currentQuestion, 0);
    EXPECT_EQ(completions, 0);
}

TEST_F(TestCheckPanelTest, NeitherButtonReactsUntilTheNextStatementComes) {
    UI_TestCheck* check = Make({true, false});
    ASSERT_NE(check, nullptr);
    Mark(*check, true);
    // Drops the success of the first mark, so any entry found after the loop comes from a press
    // that should have been ignored.
    haptics.clear();
    // Three steps of 0.45 s reach 1.35 s, still before the next statement; the 0.6 s after the
    // loop brings it to 1.95 s, by which time it has come.
    for (int i = 0; i < 3; ++i) {
        tw.StepSeconds(0.45f);
        Mark(*check, true);
        Mark(*check, false);
        // A direct call passes by the buttons, so the panel itself must be ignoring marks during
        // the wait.
        check->MarkQuestion(false);
    }
    EXPECT_TRUE(haptics.empty());
    EXPECT_FALSE(Shown(check->crossIcon));
    EXPECT_EQ(check->currentQuestion, 0);
    tw.StepSeconds(0.6f);
    EXPECT_EQ(check->currentQuestion, 1);
    // The second answer is false, so this press is right and shows that marking works again.
    Mark(*check, false);
    EXPECT_EQ(haptics, (std::vector<GameHaptic>{GameHaptic::Success}));
}

TEST_F(TestCheckPanelTest, AOneStatementTestEndsOneAndAHalfSecondsAfterItsRightMark) {
    UI_TestCheck* check = Make({false});
    ASSERT_NE(check, nullptr);
    // The reference turns false once the panel is destroyed, whereas the raw `check` pointer must
    // not be used after that.
    eng::Ref<UI_TestCheck> open(check);
    Mark(*check, false);
    // Stops 0.1 s early; the next 0.15 s ends 0.05 s past the wait, which pins the moment of
    // completion.
    tw.StepSeconds(UI_TestCheck::kNextAfter - 0.1f);
    EXPECT_EQ(completions, 0);
    EXPECT_TRUE(open);
    tw.StepSeconds(0.15f);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(sounds.back(), SoundEffect::TaskDone);
    // Completion is seen first, and one more step lets the panel's removal take effect.
    tw.Step();
    EXPECT_FALSE(open);
    EXPECT_EQ(eng::Time::timeScale(), 1.f) << "game time runs again once the panel is gone";
}

// The shipped test: every statement has its text, and marking each right walks it to the end.
TEST_F(TestCheckPanelTest, TheShippedTestIsCheckedStatementByStatementToItsEnd) {
    UI_TestCheck* check = Opened(eng::Resources::Instantiate("UI_TestCheck"));
    ASSERT_NE(check, nullptr);
    ASSERT_GE(check->questions.size(), 4u);
    EXPECT_EQ(eng::Time::timeScale(), 0.f);
    eng::Ref<UI_TestCheck> open(check);
    // The last right mark closes the panel, so the count is read before it goes.
    const size_t statements = check->questions.size();
    for (size_t i = 0; i < statements; ++i) {
        SCOPED_TRACE(i);
        ASSERT_TRUE(open) << "the panel closed before its last statement";
        ASSERT_TRUE(check->questions[i].obj);
        const auto* text = check->questions[i].obj->GetComponent<eng::Text>();
        ASSERT_NE(text, nullptr);
        EXPECT_FALSE(text->text().empty());
        EXPECT_EQ(ShownStatement(*check), static_cast<int>(i));
        // The wrong mark comes first on purpose: it must neither move the test on nor block the
        // right mark that follows at once.
        Mark(*check, !check->questions[i].answer);
        Mark(*check, check->questions[i].answer);
        // On the last pass the panel closes during this wait, so `check` is not touched again
        // after the loop.
        tw.StepSeconds(UI_TestCheck::kNextAfter + 0.5f);
    }
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(open);
}

}  // namespace
}  // namespace game::test
