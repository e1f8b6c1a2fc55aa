/*
 * Runs the onboarding from its first prompt to its saved completion, in a simulated world where
 * the tests decide when time passes. The fixture builds the prompt, joystick and HUD objects,
 * gives them to a TutorialOnboarding and counts the day and onboarding starts it triggers. A test
 * then presses the button through its click event, taps through simulated input, steps time and
 * compares UI state and analytics events. Completion is kept in the preferences, so a second Add
 * in the same test stands for the next launch.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/platform/Preferences.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/progression/TutorialOnboarding.h"
#include "tests/game/progression/OnboardingTestSupport.h"

namespace game::test {
namespace {

using T = EventManager::TutorialOnboarding;

// Keeps raw pointers to the UI pieces so that a test can read what the onboarding did to them
// without going through its references.
class OnboardingFlowTest : public OnboardingTest {
public:
    OnboardingFlowTest() {
        // The address of dayStarts serves as the owner key for both handlers, so the destructor
        // can detach each of them with that one key. The handlers capture this and the events
        // outlive the fixture, so they must be gone before it is.
        EventManager::Day::StartDay.Attach(&dayStarts, [this] { ++dayStarts; });
        T::StartOnboardingTutorial.Attach(&dayStarts, [this] { ++starts; });
    }
    ~OnboardingFlowTest() override {
        EventManager::Day::StartDay.DetachOwner(&dayStarts);
        T::StartOnboardingTutorial.DetachOwner(&dayStarts);
    }

    eng::SceneObject* Ui(const std::string& name) {
        eng::SceneObject* o = tw.world().CreateObject(name);
        o->AddComponent<eng::RectTransform>();
        return o;
    }

    /// An onboarding of three prompts with its prompt display, joystick and HUD pieces, as the scene
    /// creates it: its first frame has run.
    TutorialOnboarding& Add() {
        eng::SceneObject* root = tw.world().CreateObject("TutorialOnboarding");
        // The root stays inactive until each reference below is set, so the component does not
        // start on a half-built scene. Activating it and stepping one frame then starts it with
        // everything in place.
        root->SetActive(false);
        auto* t = root->AddComponent<TutorialOnboarding>();
        t->promptsData = {{"", "One"}, {"", "Two"}, {"", "Three"}};
        eng::SceneObject* parent = Ui("TutorialUI");
        parent->SetActive(false);
        t->tutorialUIParent = eng::Ref<eng::Transform>(&parent->transform());
        eng::SceneObject* container = Ui("PromptContainer");
        t->promptContainer = eng::Ref<eng::SceneObject>(container);
        t->promptImage = eng::Ref<eng::Image>(Ui("PromptImage")->AddComponent<eng::Image>());
        text = Ui("PromptText")->AddComponent<eng::Text>();
        t->promptTxt = eng::Ref<eng::Text>(text);
        eng::SceneObject* btn = Ui("NextBtn");
        // A known starting size, which the last prompt enlarges by 2000 on each side: 400 + 2 *
        // 2000 = 4400 wide and 120 + 2 * 2000 = 4120 high.
        btn->GetComponent<eng::RectTransform>()->SetSizeDelta({400.f, 120.f});
        button = btn->AddComponent<eng::Button>();
        t->nextPromptBtn = eng::Ref<eng::Button>(button);
        label = Ui("Label")->AddComponent<eng::Text>();
        label->SetText("Next");
        t->buttonTxt = eng::Ref<eng::Text>(label);
        hint = Ui("MovementHint");
        // The hint and the complete panel start hidden while the task canvas starts shown, so a
        // later check of the opposite state proves that the onboarding changed it.
        hint->SetActive(false);
        t->movementTutObj = eng::Ref<eng::SceneObject>(hint);
        joystick = Ui("Joystick")->AddComponent<eng::CanvasGroup>();
        t->joystickCanvas = eng::Ref<eng::CanvasGroup>(joystick);
        buttons = Ui("TopLeft")->AddComponent<eng::CanvasGroup>();
        t->staticBtnsCanvas = eng::Ref<eng::CanvasGroup>(buttons);
        tasks = Ui("TaskCanvas");
        t->tasksCanvas = eng::Ref<eng::SceneObject>(tasks);
        panel = Ui("CompletePanel");
        panel->SetActive(false);
        t->tutorialCompletePanel = eng::Ref<eng::SceneObject>(panel);
        root->SetActive(true);
        tw.Step();
        return *t;
    }

    void Tap() {
        // This goes through the input system and needs frames to take effect, unlike the button
        // presses, which invoke onClick directly and act before the next line runs.
        tw.input().Tap({900.f, 1700.f});
        tw.StepUntilInputDone();
    }

    /// The step events sent so far, in order.
    std::vector<std::string> Steps() const {
        std::vector<std::string> steps;
        // Searching backwards from position 0 can match only at the very start, which makes this a
        // prefix test. Other tutorial events, such as Gameplay:Tutorial:Start, are left out.
        for (const std::string& e : design)
            if (e.rfind("Gameplay:Tutorial:Step:", 0) == 0) steps.push_back(e);
        return steps;
    }

    int dayStarts = 0;
    int starts = 0;
    // Add fills these pointers. A second Add overwrites them, so they refer to the newest set of
    // objects, and they are null before the first call.
    eng::Text* text = nullptr;
    eng::Text* label = nullptr;
    eng::Button* button = nullptr;
    eng::SceneObject* hint = nullptr;
    eng::SceneObject* tasks = nullptr;
    eng::SceneObject* panel = nullptr;
    eng::CanvasGroup* joystick = nullptr;
    eng::CanvasGroup* buttons = nullptr;
};

// The step events are compared in one list at the end. That proves their order and that none
// repeats or is missing, but not the moment at which each is sent.
TEST_F(OnboardingFlowTest, ThreePrompts_StepEventsRunOneToFourThenNineAndTheDayStartsAtTheFirstTouch) {
    TutorialOnboarding& t = Add();
    EXPECT_EQ(T::IsTutorialCompleted.Raise(), false);
    EXPECT_EQ(starts, 1);
    EXPECT_FALSE(tasks->activeSelf()) << "the HUD pieces wait for the day";
    EXPECT_EQ(joystick->alpha, 0.f);
    // No press is needed to get here: the start event has been sent after the first 2.6 s, and the
    // first prompt is fully typed after the second.
    tw.StepSeconds(2.6f);
    EXPECT_EQ(Designs("Gameplay:Tutorial:Start"), 1);
    tw.StepSeconds(2.6f);
    EXPECT_EQ(text->text(), "One");

    // A touch while the prompts are up is not the joystick stage's first touch.
    Tap();
    EXPECT_EQ(t.currentState, TutorialStates::Prompts);

    // The first prompt is complete, so this press moves on to the second. Half a second is too
    // short to type it, which leaves the typing in progress for the next press to interrupt.
    button->onClick.Invoke();
    tw.StepSeconds(0.5f);
    EXPECT_NE(text->text(), "Two") << "still typing";
    // No frame runs between this press and the checks below, so the emptied text, the new label
    // and the enlarged button must all be set within the click itself.
    button->onClick.Invoke();
    EXPECT_EQ(text->text(), "") << "a press while typing cuts it off and starts the next prompt";
    EXPECT_EQ(label->text(), "Start");
    EXPECT_EQ(button->gameObject().GetComponent<eng::RectTransform>()->sizeDelta(),
              (eng::Vector2{4400.f, 4120.f}))
        << "the last prompt's button reaches 2000 past each side";
    tw.StepSeconds(2.6f);
    EXPECT_EQ(text->text(), "Three");
    EXPECT_EQ(dayStarts, 0);

    // The third prompt is the last, so a press after it is typed leaves the prompts. The hint
    // shows within the click, while the joystick's alpha is checked after a second has passed. The
    // day still waits for a touch.
    button->onClick.Invoke();
    EXPECT_EQ(t.currentState, TutorialStates::Joystick);
    EXPECT_TRUE(hint->activeSelf());
    tw.StepSeconds(1.f);
    EXPECT_FLOAT_EQ(joystick->alpha, 1.f);
    EXPECT_EQ(dayStarts, 0);
    Tap();
    EXPECT_EQ(t.currentState, TutorialStates::Transit);
    EXPECT_EQ(dayStarts, 1);
    EXPECT_FALSE(hint->activeSelf());
    EXPECT_TRUE(tasks->activeSelf());
    EXPECT_EQ(Sounds(SoundEffect::SchoolBell), 1);
    Tap();
    EXPECT_EQ(dayStarts, 1) << "the stage listens for one touch only";

    // The two waits bracket the 5.35 s delay: the panel is still hidden at 5.2 s and is up at 5.2
    // + 0.3 = 5.5 s.
    t.OnBabyDropPointInteraction();
    tw.StepSeconds(5.2f);
    EXPECT_FALSE(panel->activeSelf());
    tw.StepSeconds(0.3f);
    EXPECT_TRUE(panel->activeSelf()) << "5.35 s after the drop point";
    // Closing the panel completes the onboarding: the query that answered false at the start
    // answers true below, and the done key reads 1.
    t.OnClickCloseTutorialCompletePanel();
    EXPECT_EQ(Steps(), (std::vector<std::string>{
                           "Gameplay:Tutorial:Step:1:Complete", "Gameplay:Tutorial:Step:2:Complete",
                           "Gameplay:Tutorial:Step:3:Complete", "Gameplay:Tutorial:Step:4:Complete",
                           "Gameplay:Tutorial:Step:9:Complete"}));
    EXPECT_EQ(T::IsTutorialCompleted.Raise(), true);
    EXPECT_EQ(eng::Preferences::GetInt(TutorialOnboarding::kDoneKey, 0), 1);
}

TEST_F(OnboardingFlowTest, Completion_RunsOnceWhenBothPathsFireAndIsSavedAcrossARestart) {
    TutorialOnboarding& t = Add();
    // Completion can come from this event or from closing the panel. Raising the event, closing
    // the panel and raising it again must still send a single completion event.
    T::CompleteOnboardingTutorial.Raise();
    t.OnClickCloseTutorialCompletePanel();
    T::CompleteOnboardingTutorial.Raise();
    EXPECT_EQ(Designs("Gameplay:Tutorial:Complete"), 1);
    RestartStore();
    EXPECT_EQ(eng::Preferences::GetInt(TutorialOnboarding::kDoneKey, 0), 1) << "flushed at once";

    // The next launch: nothing of the onboarding runs, and the query says done.
    tw.world().DestroyImmediate(&t.gameObject());
    // Clearing the records of the first run means that whatever is found below comes from the
    // second one. The reference t is dangling from here on, as its object has been destroyed.
    design.clear();
    starts = 0;
    Add();
    // Six seconds is longer than the 5.2 s in which an onboarding that runs has sent its start
    // event and typed its first prompt, so a wrongly started one would show up here.
    tw.StepSeconds(6.f);
    EXPECT_EQ(starts, 0);
    EXPECT_TRUE(design.empty());
    EXPECT_TRUE(tasks->activeSelf());
    EXPECT_EQ(T::IsTutorialCompleted.Raise(), true);
    T::CompleteOnboardingTutorial.Raise();
    EXPECT_TRUE(design.empty()) << "a completion after the onboarding sends nothing";
}

}  // namespace
}  // namespace game::test
