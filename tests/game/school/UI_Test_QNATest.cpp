/*
 * Checks the panel on which the player ticks or crosses a pupil's spoken answer. ShowAnswer opens
 * the marking, a button press closes it and raises OnQuestionMarked, and a tap on a pupil raises
 * OnStudentSelect while an answer is due. The panel's tutorialStep decides between guided marks,
 * where one button is raised over an overlay, and free marks. It counts up with the marks taken,
 * so tests about free marking set it to kGuidedMarks first.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/scene/AssetPaths.h"
#include "engine/scene/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventData.h"
#include "engine/ui/Image.h"
#include "game/progression/InteractableStudent.h"
#include "game/school/InteractableQNATest.h"
#include "game/school/UI_Test_QNA.h"
#include "tests/game/school/SchoolTestSupport.h"

namespace game::test {
namespace {

/// The panel from its template, with the test's two entries heard here.
class UI_Test_QNATest : public SchoolTest {
public:
    UI_Test_QNATest() {
        eng::Assets::SetRoot(HOMEDAY_ASSETS_DIR);
        eng::SceneObject* o = eng::Resources::Instantiate("UI_Test_QNA");
        panel = o->GetComponent<UI_Test_QNA>();
        InteractableQNATest::OnQuestionMarked.Attach(this, [this](bool marking, bool grade) {
            marks.push_back({marking, grade});
        });
        // Keeps the last transform the tutorial pointer was sent to, so that a test can compare it
        // with the guided button.
        EventManager::TutorialOnboarding::ShowPointer.Attach(this,
                                                             [this](eng::Transform* t) { pointed = t; });
    }
    ~UI_Test_QNATest() override {
        InteractableQNATest::OnQuestionMarked.DetachOwner(this);
        // Attached only by the tap test, under the same owner, and so released here with the
        // others.
        InteractableQNATest::OnStudentSelect.DetachOwner(this);
        EventManager::TutorialOnboarding::ShowPointer.DetachOwner(this);
    }

    /// An answer shown, and the guided lock over.
    void Offer(bool isCorrect) {
        panel->ShowAnswer(isCorrect);
        tw.StepSeconds(0.5f);
    }

    // A button counts as raised when it has its own canvas that overrides sorting with order 1. A
    // missing canvas simply means not raised.
    bool Raised(eng::Button* b) const {
        eng::Canvas* c = b->gameObject().GetComponent<eng::Canvas>();
        return c && c->overrideSorting && c->sortingOrder == 1;
    }

    UI_Test_QNA* panel = nullptr;
    std::vector<std::pair<bool, bool>> marks;
    eng::Transform* pointed = nullptr;
};

TEST_F(UI_Test_QNATest, Marking_ReportsWhetherTheMarkWasRightAndShowsItsTag) {
    // Past the guided marks, so any button may be pressed.
    panel->tutorialStep = UI_Test_QNA::kGuidedMarks;
    const struct {
        bool tick, isCorrect, marking;
    } cases[] = {{true, true, true}, {true, false, false}, {false, true, false}, {false, false, true}};
    // A mark is right when the tick agrees with the answer: crossing a wrong answer is good
    // marking. The event carries both values, so a cross on a wrong answer reports true for the
    // marking and false for the grade.
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "tick " << c.tick << ", correct " << c.isCorrect);
        marks.clear();
        Offer(c.isCorrect);
        (c.tick ? panel->tickBtn : panel->crossBtn)->Press();
        ASSERT_EQ(marks.size(), 1u);
        EXPECT_EQ(marks[0], std::make_pair(c.marking, c.tick));
        EXPECT_EQ(panel->goodMarking->activeSelf(), c.marking);
        EXPECT_EQ(panel->badMarking->activeSelf(), !c.marking);
        // Lets the timed part of the mark run out before the next answer. The tags are then hidden
        // by hand, so the next case cannot read one left on by this case.
        tw.StepSeconds(3.5f);
        panel->goodMarking->SetActive(false);
        panel->badMarking->SetActive(false);
    }
}

TEST_F(UI_Test_QNATest, GuidedMarks_LockBothButtonsThenRaiseTheCrossAndThenTheTick) {
    const struct {
        const char* what;
        bool crossGuided;
    } cases[] = {{"first answer", true}, {"second answer", false}};
    // Both answers shown here are correct, yet the first guides to the cross: the guided button
    // follows the step, not the answer.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        eng::Button* guided = c.crossGuided ? panel->crossBtn.Get() : panel->tickBtn.Get();
        eng::Button* other = c.crossGuided ? panel->tickBtn.Get() : panel->crossBtn.Get();
        pointed = nullptr;
        panel->ShowAnswer(true);
        EXPECT_FALSE(panel->tickBtn->interactable());
        EXPECT_FALSE(panel->crossBtn->interactable());
        // After ShowAnswer both buttons are locked. At 0.4 s the overlay is still off, at 0.5 s
        // the guided button is raised and usable, and by 0.75 s the pointer is on it.
        tw.StepSeconds(0.4f);
        EXPECT_FALSE(panel->tutorialOverlay->activeSelf());
        tw.StepSeconds(0.1f);
        EXPECT_TRUE(guided->interactable());
        EXPECT_TRUE(panel->tutorialOverlay->activeSelf());
        EXPECT_TRUE(Raised(guided));
        EXPECT_FALSE(Raised(other));
        tw.StepSeconds(0.25f);
        EXPECT_EQ(pointed, &guided->transform());
        EXPECT_FALSE(panel->optionsPulsing());
        guided->Press();
        // The press must take the button back down together with the overlay, or it would stay
        // sorted above the rest of the panel.
        EXPECT_FALSE(panel->guidedButtonRaised());
        EXPECT_FALSE(Raised(guided));
        EXPECT_FALSE(panel->tutorialOverlay->activeSelf());
        tw.StepSeconds(3.5f);
    }
    // Free marking from the third answer: the buttons pulse until one is pressed.
    panel->ShowAnswer(true);
    EXPECT_TRUE(panel->optionsPulsing());
    EXPECT_FALSE(panel->tutorialOverlay->activeSelf());
    panel->tickBtn->Press();
    EXPECT_FALSE(panel->optionsPulsing());
    // Two guided marks and one free mark make three steps.
    EXPECT_EQ(panel->tutorialStep, 3);
}

TEST_F(UI_Test_QNATest, Marking_TakesOneMarkPerAnswer) {
    panel->tutorialStep = UI_Test_QNA::kGuidedMarks;
    Offer(true);
    panel->tickBtn->Press();
    // The first press uses up the answer, so the next two neither raise the event nor move the
    // step.
    panel->crossBtn->Press();
    panel->tickBtn->Press();
    EXPECT_EQ(marks.size(), 1u);
    EXPECT_EQ(panel->tutorialStep, UI_Test_QNA::kGuidedMarks + 1);
}

TEST_F(UI_Test_QNATest, Taps_ReachTheTestOnlyOnAPupilWhileOneMayAnswer) {
    int asked = 0;
    bool accept = false;
    // The listener's return value is the test's decision: false refuses the pupil and leaves the
    // panel waiting for another tap.
    InteractableQNATest::OnStudentSelect.Attach(this, [&](InteractableStudent*) {
        ++asked;
        return accept;
    });
    eng::SceneObject* pupil = world().CreateObject("Student1", nullptr);
    pupil->SetActive(false);
    pupil->SetLayer(eng::Layers::NameToLayer("Interactable"));
    pupil->transform().SetPosition({0.f, 0.f, 4.f});
    pupil->AddComponent<eng::CapsuleCollider>()->center = {0.f, 0.8f, 0.f};
    pupil->AddComponent<InteractableStudent>();
    pupil->SetActive(true);
    // The desk has a collider in reach of the tap but neither the pupil's layer nor its component,
    // so hitting it must not raise the event.
    eng::SceneObject* desk = world().CreateObject("Desk", nullptr);
    desk->transform().SetPosition({1.f, 0.f, 4.f});
    desk->AddComponent<eng::BoxCollider>();
    panel->cam = camera;
    auto tapAt = [&](eng::Vector3 world) {
        eng::PointerEventData e;
        // Projects a world point through the same camera the panel uses, so the click lands on
        // whatever stands at that point.
        const eng::Vector3 p = camera->WorldToScreenPoint(world);
        e.position = {p.x, p.y};
        panel->OnPointerClick(e);
    };
    const eng::Vector3 onPupil = camera->transform().position() + eng::Vector3{0.f, -0.8f, 4.f};
    const struct {
        const char* what;
        bool canAnswer;
        eng::Vector3 at;
        bool accept;
        int asked;
        // Only an accepted pupil uses up canAnswer. A miss, a desk or a refusal leaves it true,
        // and with it false the tap is not even passed on.
        bool canAnswerAfter;
    } cases[] = {
        {"no answer due", false, onPupil, true, 0, false},
        {"nothing there", true, {0.f, 10.f, 40.f}, true, 0, true},
        {"a desk", true, {1.f, 0.f, 4.f}, true, 0, true},
        {"refused by the test", true, onPupil, false, 1, true},
        {"accepted", true, onPupil, true, 1, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        asked = 0;
        accept = c.accept;
        panel->canAnswer = c.canAnswer;
        tapAt(c.at);
        EXPECT_EQ(asked, c.asked);
        EXPECT_EQ(panel->canAnswer, c.canAnswerAfter);
    }
}

TEST_F(UI_Test_QNATest, FastForward_TwiceIsNormalSpeedAndAPauseGivesBackTheChosenSpeed) {
    panel->fastForwardBtn->Press();
    EXPECT_FLOAT_EQ(eng::Time::timeScale(), 2.f);
    EXPECT_TRUE(panel->fastForwarded->activeSelf());
    // A pausing panel over the test: the resume gives back double speed.
    GameManager::Instance()->PauseTimeScale();
    GameManager::Instance()->ResumeTimeScale();
    EXPECT_FLOAT_EQ(eng::Time::timeScale(), 2.f);
    panel->fastForwardBtn->Press();
    EXPECT_FLOAT_EQ(eng::Time::timeScale(), 1.f);
    EXPECT_FALSE(panel->fastForwarded->activeSelf());
}

TEST_F(UI_Test_QNATest, UpdateFill_ShowsAFullBarForValuesAboveOne) {
    // The bar moves over time, so it is read after 0.3 s; 1.5 must end at 1.
    for (float v : {0.5f, 1.5f}) {
        panel->UpdateFill(v);
        tw.StepSeconds(0.3f);
        EXPECT_NEAR(panel->fillBar->fillAmount(), v > 1.f ? 1.f : v, 1e-3f);
    }
}

}  // namespace
}  // namespace game::test
