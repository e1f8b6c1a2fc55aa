/*
 * Tests two pencil sharpening duties of the library level and the feedback panel they share: one
 * where pencils are dragged to the sharpener's mouth, and one where a press is held for the right
 * time. Either can start from an ordinary task or from an emergency, and the end reports differ
 * accordingly. The first fixture loads the level and records reports and sounds. The second builds
 * on it, switches the drag duty off and starts the hold duty as an emergency. Tests set the
 * duties' state directly where a finger would be needed, then step time through the animations.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/render/ParticleSystem.h"
#include "engine/scene/Resources.h"
#include "engine/time/tween/Tween.h"
#include "engine/ui/Image.h"
#include "game/progression/EmergencyTaskManager.h"
#include "game/school/InteractablePencilSharpNew.h"
#include "game/school/InteractablePencilSharpOld.h"
#include "game/school/UI_PencilSharp.h"
#include "tests/game/school/SchoolTestSupport.h"

namespace game::test {
namespace {

class PencilSharpenersTest : public SchoolTest {
public:
    PencilSharpenersTest() {
        EventManager::UI::OpenPanel.Attach(this, [](UIPanels panel, CanvasType) -> eng::SceneObject* {
            return eng::Resources::Instantiate(NameOf(panel));
        });
        // The handler checks its argument on each report, so the tests only have to look at the
        // count.
        EventManager::Tasks::OnEmergencyTaskComplete.Attach(this, [this](std::shared_ptr<Task> t) {
            ++emergencyReports;
            EXPECT_EQ(t, nullptr) << "reported without a task";
        });
        // Sounds are kept by name in the order played, so a test can count one kind among the
        // others.
        EventManager::Sounds::PlaySoundOneShotEnum.Attach(
            this, [this](SoundEffect s, float) { sounds.push_back(ToString(s)); });
        library = eng::Resources::Instantiate("Level/Library");
        tw.Step();
        drag = library ? library->GetComponentInChildren<InteractablePencilSharpNew>(true) : nullptr;
        hold = library ? library->GetComponentInChildren<InteractablePencilSharpOld>(true) : nullptr;
    }
    ~PencilSharpenersTest() override {
        EventManager::Tasks::OnEmergencyTaskComplete.DetachOwner(this);
        EventManager::Sounds::PlaySoundOneShotEnum.DetachOwner(this);
        // The flag is static and would otherwise stay set for the next test.
        EmergencyTaskManager::isEmergencyTaskActive = false;
    }

    // Start and end can be told apart in the recorded events: the start is reported under the
    // target, ArtRoom, and the end under the type, PencilSharp.
    static std::shared_ptr<Task> PencilTask() {
        return MakeTask(TaskMiniGameType::PencilSharp, InteractionTarget::ArtRoom);
    }

    /// The pencil emergency accepted: the sharpener starts at once and is ready 3 s later.
    void StartEmergency() {
        // The flag is set before the event is raised, so handlers already see an emergency
        // running.
        EmergencyTaskManager::isEmergencyTaskActive = true;
        EventManager::Tasks::ActivateTaskAsEmergency.Raise(PencilTask());
        tw.StepSeconds(3.1f);
    }
    /// The ordinary task armed and its zone walked into.
    void StartOrdinary(BaseInteractable& duty) {
        EventManager::Tasks::OnTaskActivated.Raise(PencilTask());
        // Interact comes after the task, which has to arm the duty first.
        duty.Interact(nullptr);
        tw.StepSeconds(3.1f);
    }

    /// Holds the next pencil at the mouth, `dy` and `dz` off; true when it snapped in.
    bool Offer(float dy = 0.f, float dz = 0.f, float dx = 0.f) {
        for (auto& d : drag->pencilData) {
            eng::Transform* p = d.pencil.Get();
            // A disabled collider marks a pencil that has already been snapped in, so the first
            // enabled one is next. With none left the function returns false.
            if (!p->gameObject().GetComponent<eng::Collider>()->enabled()) continue;
            // These fields stand in for a finger that has picked the pencil up; TrySnap then
            // judges only where the pencil is.
            drag->_hitTransform = p;
            drag->_isDragging = true;
            p->SetPosition(drag->sharpTargetTransform->position() + eng::Vector3{dx, dy, dz});
            return drag->TrySnap();
        }
        return false;
    }
    /// One pencil snapped in and taken through grinding, showing and placing.
    void SharpenOne() {
        ASSERT_TRUE(Offer());
        // The parts add up to 7.5 s for one pencil, so a full run of three takes 22.5 s plus the
        // closing wait.
        tw.StepSeconds(0.2f + 4.5f + 0.2f + 2.f + 0.6f);
    }

    int Seen(const std::string& what) const { return static_cast<int>(std::ranges::count(order.seen, what)); }

    HubOrder order;
    eng::SceneObject* library = nullptr;
    InteractablePencilSharpNew* drag = nullptr;
    InteractablePencilSharpOld* hold = nullptr;
    int emergencyReports = 0;
    std::vector<std::string> sounds;
};

TEST_F(PencilSharpenersTest, Panel_TutorialGoesOncePerTestAndCardsReplaceEachOther) {
    auto* panel = eng::Resources::Instantiate("UI_PencilSharp")->GetComponent<UI_PencilSharp>();
    ASSERT_TRUE(panel);
    eng::SceneObject* tutorial = panel->tutorialPanel.Get();
    panel->ShowTest();
    tw.StepSeconds(0.5f);
    EXPECT_TRUE(tutorial->activeSelf());
    panel->HideTutorial();
    tw.StepSeconds(0.3f);
    EXPECT_FALSE(tutorial->activeSelf());
    panel->ShowTutorial();
    // Showing the tutorial again does not give the hide back its effect. Only ShowTest does that,
    // as the lines below go on to show.
    panel->HideTutorial();
    tw.StepSeconds(0.3f);
    EXPECT_TRUE(tutorial->activeSelf()) << "a second hide in one test does nothing";
    panel->ShowTest();
    panel->HideTutorial();
    tw.StepSeconds(0.3f);
    EXPECT_FALSE(tutorial->activeSelf()) << "a new test re-arms it";

    panel->ShowAlmostSharpened();
    tw.StepSeconds(0.3f);
    EXPECT_TRUE(panel->almostSharpenedPanel->activeSelf());
    panel->ShowDestroyed();
    // No time is stepped between the two calls, so the old card has to vanish without its
    // shrinking animation.
    EXPECT_FALSE(panel->almostSharpenedPanel->activeSelf()) << "replaced at once";
    EXPECT_TRUE(panel->destroyedPanel->activeSelf());
    EXPECT_TRUE(panel->destroyedParticle->isPlaying());
    // Grown in 0.25 s, shown 1.5 s, shrunk in 0.2 s.
    tw.StepSeconds(1.6f);
    // The card's whole life is 0.25 + 1.5 + 0.2 = 1.95 s. It is still up after 1.6 s and gone
    // after 2.1 s.
    EXPECT_TRUE(panel->destroyedPanel->activeSelf());
    tw.StepSeconds(0.5f);
    EXPECT_FALSE(panel->destroyedPanel->activeSelf());
    panel->ShowSharpened();
    EXPECT_FLOAT_EQ(panel->sharpenedPanel->transform().localScale().x, 0.f) << "the pop starts from nothing";
    EXPECT_TRUE(panel->perfectParticle->isPlaying());
}

TEST_F(PencilSharpenersTest, Panel_DestroyedParticlesPlayEvenWithoutTheirCard) {
    auto* panel = eng::Resources::Instantiate("UI_PencilSharp")->GetComponent<UI_PencilSharp>();
    ASSERT_TRUE(panel);
    // Without the card there is nothing to grow or shrink, but the particles must not depend on
    // it.
    panel->destroyedPanel = nullptr;
    panel->ShowDestroyed();
    EXPECT_TRUE(panel->destroyedParticle->isPlaying());
}

TEST_F(PencilSharpenersTest, Drag_SnapsWithinTheMouthsWindowWhateverTheX) {
    ASSERT_TRUE(drag);
    StartEmergency();
    ASSERT_TRUE(drag->_canDrag);
    struct Case {
        const char* name;
        float dx, dy, dz;
        bool snaps;
    };
    // The window is about 0.02 in y and 0.08 in z on either side: 0.015 and 0.07 snap, 0.03 and
    // 0.09 do not. The offset in x is not judged, so half a metre still snaps.
    const Case cases[] = {
        {"close in y and z", 0.f, 0.01f, 0.07f, true}, {"below, close", 0.f, -0.015f, -0.05f, true},
        {"far in x", 0.5f, 0.01f, 0.f, true},          {"0.03 off in y", 0.f, 0.03f, 0.f, false},
        {"0.09 off in z", 0.f, 0.f, 0.09f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Set again for each case, so that a snap in one does not stop the next from dragging.
        drag->_canDrag = true;
        const bool snapped = Offer(c.dy, c.dz, c.dx);
        EXPECT_EQ(snapped, c.snaps);
        if (snapped) {
            // Undoes the snap: the glide is stopped and the collider enabled again, so that Offer
            // finds the same pencil for the next case. The held pencil is cleared only after this,
            // since it is needed here.
            eng::Tween::Kill(*drag->_hitTransform);
            drag->_hitTransform->gameObject().GetComponent<eng::Collider>()->SetEnabled(true);
        }
        drag->_hitTransform = nullptr;
    }
}

TEST_F(PencilSharpenersTest, Drag_EachPencilDropsSixShavingsAFewTenthsApart) {
    ASSERT_TRUE(drag);
    StartEmergency();
    ASSERT_TRUE(Offer());
    eng::Transform* shavings = drag->trashParent.Get();
    // The glide into the mouth takes 0.2 s, and one more frame lets the grinding drop its first
    // shaving.
    tw.StepSeconds(0.2f + 1.f / 60.f);
    EXPECT_EQ(shavings->childCount(), 1) << "the first at once";
    // Five more follow at steps of 0.3 s, which makes six after 1.5 s. The extra second afterwards
    // shows that no seventh comes.
    for (int n = 2; n <= 6; ++n) {
        tw.StepSeconds(0.3f);
        EXPECT_EQ(shavings->childCount(), n);
    }
    tw.StepSeconds(1.f);
    EXPECT_EQ(shavings->childCount(), 6);
}

TEST_F(PencilSharpenersTest, Drag_EmergencyRunReportsNoStartAndCompletesTheEmergency) {
    ASSERT_TRUE(drag);
    drag->testType = TaskMiniGameType::CheatCatch;  // the emergency starts it whatever its own type
    StartEmergency();
    EXPECT_TRUE(drag->duty().running());
    // The emergency has started the duty by itself, so no start is reported for the task.
    EXPECT_EQ(Seen("ItemUse ArtRoom"), 0);
    for (int i = 0; i < 3; ++i)
        SharpenOne();
    tw.StepSeconds(2.6f);
    EXPECT_EQ(Seen("ItemUse PencilSharp"), 1);
    EXPECT_EQ(emergencyReports, 1);
    EXPECT_TRUE(camera->enabled());
    // One success sound for each of the three pencils.
    EXPECT_EQ(std::ranges::count(sounds, "Success1"), 3);
}

TEST_F(PencilSharpenersTest, Drag_AnOrdinaryRunLeavesAnUnrelatedEmergencyAlone) {
    ASSERT_TRUE(drag);
    StartOrdinary(*drag);
    EXPECT_EQ(Seen("ItemUse ArtRoom"), 1);
    // Another emergency is offered and running while the pencils are sharpened.
    EmergencyTaskManager::isEmergencyTaskActive = true;
    for (int i = 0; i < 3; ++i)
        SharpenOne();
    tw.StepSeconds(2.6f);
    EXPECT_EQ(Seen("ItemUse PencilSharp"), 1);
    // The flag was set during this run, yet nothing is reported. What counts is how the run was
    // started, not whether some emergency is active when it ends.
    EXPECT_EQ(emergencyReports, 0);
}

TEST_F(PencilSharpenersTest, Drag_MorePencilsThanPlacesEndsWhenThePlacesAreFull) {
    ASSERT_TRUE(drag);
    // Leaves two places for three pencils, so the run has to end by places and not by pencils.
    drag->sharpedPositions.pop_back();
    StartOrdinary(*drag);
    for (int i = 0; i < 2; ++i)
        SharpenOne();
    EXPECT_FALSE(drag->_canDrag);
    tw.StepSeconds(2.6f);
    EXPECT_EQ(Seen("ItemUse PencilSharp"), 1);
    // An enabled collider means the pencil was never snapped in.
    EXPECT_TRUE(drag->pencilData[2].pencil->gameObject().GetComponent<eng::Collider>()->enabled())
        << "the third pencil stays where it is";
}

TEST_F(PencilSharpenersTest, Drag_AStartWithinFifteenSecondsOfTheEndBeginsFromFreshCounters) {
    ASSERT_TRUE(drag);
    StartOrdinary(*drag);
    for (int i = 0; i < 3; ++i)
        SharpenOne();
    tw.StepSeconds(2.6f);
    ASSERT_EQ(Seen("ItemUse PencilSharp"), 1);
    // The counter keeps its final value after the end, so the next start has to clear it.
    EXPECT_EQ(drag->_sharpedPencilNum, 3);
    // The earlier run's clean-up is due 15 s after its end, so it is still pending when the new
    // run starts here.
    tw.StepSeconds(5.f);
    StartEmergency();
    EXPECT_EQ(drag->_sharpedPencilNum, 0);
    EXPECT_EQ(drag->trashParent->childCount(), 0);
    // This run lasts past the moment the earlier clean-up was due: 5 + 3.1 + 22.5 is about 30 s
    // after the first end. A clean-up left over from the first run would hit it midway and the
    // counts below would be off.
    for (int i = 0; i < 3; ++i)
        SharpenOne();
    tw.StepSeconds(2.6f);
    EXPECT_EQ(Seen("ItemUse PencilSharp"), 2) << "all three places again, none past the last";
    // Two runs have ended but only the second came from an emergency.
    EXPECT_EQ(emergencyReports, 1);
}

// The hold sharpener's pencils: tip 0.6 in each axis (length 1.04) worn at 1 per second, the body's y
// scale 2 worn at 0.3 per second down to 1.
class HoldSharpenerTest : public PencilSharpenersTest {
public:
    void SetUp() override {
        ASSERT_TRUE(hold && drag);
        // One sharpener answers the emergency: here the hold one.
        drag->gameObject().SetActive(false);
        // Set before the emergency is raised, because the duty decides at that moment whether to
        // answer.
        hold->answersEmergency = true;
        StartEmergency();
        // The hold duty needs longer than the 3.1 s already waited before a pencil can be pressed,
        // about 4.7 s in all.
        tw.StepSeconds(1.6f);
        ASSERT_TRUE(hold->_canSharpPencil);
    }
    // The selection moves on when a pencil is finished or destroyed, so call this afresh after
    // waiting. To look at a finished pencil, use its index.
    InteractablePencilSharpOld::PencilData& Current() {
        return hold->pencilData[static_cast<size_t>(hold->pencilSelected)];
    }
    // Wear is measured on the length of the scale vector. A tip of 0.6 in each axis has length
    // 1.04, so at 1 per second it lasts 1.04 s. The speed must not be zero here.
    float TipSeconds() { return glm::length(Current().tipOriginalScale) / Current().tipScaleSpeed; }
    /// Pressed, moved into the sharpener, and held there for `seconds`.
    void Press(float seconds) {
        // The two flags are the finger going down and the finger coming up. Wear begins only once
        // the pencil has moved into the sharpener, so `seconds` counts from there.
        hold->SharpPencil(true, false);
        tw.StepSeconds(InteractablePencilSharpOld::kPressSeconds);
        ASSERT_TRUE(hold->_isSharping);
        tw.StepSeconds(seconds);
    }
    void Release() {
        hold->SharpPencil(false, true);
        // Covers the pencil's way back out, with two frames to spare for the result.
        tw.StepSeconds(InteractablePencilSharpOld::kPressSeconds + 2.f / 60.f);
    }
};

TEST_F(HoldSharpenerTest, ReleasingDecidesByWhatIsLeftOfTheTip) {
    struct Case {
        const char* name;
        /// The tip's scale left, as a share of its recorded scale.
        float left;
        bool sharpened;
        bool almost;
    };
    // The limit of 30 % belongs to the almost sharpened side. The tip that is gone comes last,
    // because it raises the sharpened count, which is not reset between cases.
    const Case cases[] = {
        {"half left", 0.5f, false, false},
        {"31 % left", 0.31f, false, false},
        {"30 % left", 0.3f, false, true},
        {"gone", 0.f, true, false},
    };
    UI_PencilSharp* panel = hold->duty().panel();
    ASSERT_TRUE(panel);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        panel->HideAllFeedbackInstant();
        // The tip is set by hand, so StopSharp judges an exact remainder that does not depend on
        // frame times.
        Current().tipCylinder->SetLocalScale(Current().tipOriginalScale * c.left);
        hold->StopSharp();
        EXPECT_EQ(hold->GetSharpenedCount(), c.sharpened ? 1 : 0);
        EXPECT_EQ(panel->almostSharpenedPanel->activeSelf(), c.almost);
        EXPECT_EQ(panel->sharpenedPanel->activeSelf(), c.sharpened);
    }
}

TEST_F(HoldSharpenerTest, ReleasingWhileOverSharpeningCountsAsSharpened) {
    // The tip is gone after one tip time and the pencil would be destroyed after two, so 1.3 lies
    // between. The body loses about 0.4 in that time and stays above its minimum.
    Press(TipSeconds() * 1.3f);
    EXPECT_TRUE(hold->_isOverSharping);
    Release();
    EXPECT_TRUE(hold->IsPencilSharpened(0));
    EXPECT_FALSE(hold->IsPencilSharpened(7)) << "outside the array";
    EXPECT_EQ(std::ranges::count(sounds, "Success1"), 1);
}

TEST_F(HoldSharpenerTest, HoldingOnPastTheTipDestroysThePencilAfterTheSameTimeAgain) {
    hold->minScale = 0.f;  // the body outlasts the over-sharpening here
    eng::Image* fill = hold->fillAmount.Get();
    Press(TipSeconds() * 0.5f);
    EXPECT_EQ(fill->color, hold->fillNormalColor);
    EXPECT_FALSE(hold->_isOverSharping);
    // This brings the hold to 1.9 tip times: one to wear the tip away and 0.9 of over-sharpening.
    // The last tenth below, with a small margin, passes the second full tip time and destroys the
    // pencil.
    tw.StepSeconds(TipSeconds() * 0.5f + TipSeconds() * 0.9f);
    EXPECT_TRUE(hold->_isOverSharping);
    EXPECT_NE(fill->color, hold->fillNormalColor) << "the colour turns only while over-sharpening";
    EXPECT_EQ(hold->cState(), CState::Sharping);
    tw.StepSeconds(TipSeconds() * 0.1f + 0.05f);
    EXPECT_EQ(hold->cState(), CState::Done);
    EXPECT_EQ(std::ranges::count(sounds, "Bomb"), 1);
    // The destroyed pencil is hidden and the next one selected a moment after the bang, not in the
    // same frame.
    tw.StepSeconds(0.4f);
    EXPECT_FALSE(hold->pencilData[0].pencil->gameObject().activeSelf());
    EXPECT_EQ(hold->pencilSelected, 1);
}

TEST_F(HoldSharpenerTest, TheBodyWornDownToItsMinimumIsDestroyedEvenWithItsTipLeft) {
    // Slowed so far that the tip loses only 0.035 in 3.5 s, which leaves the body as the one thing
    // that can wear out. The body goes from 2 to 1 at 0.3 per second, so it reaches its minimum
    // after 3.33 s.
    Current().tipScaleSpeed = 0.01f;
    Press(3.5f);
    EXPECT_EQ(hold->cState(), CState::Done);
    // Read by index, because the selection may already have moved to the next pencil.
    EXPECT_GT(glm::length(hold->pencilData[0].tipCylinder->localScale()), 0.5f);
    tw.StepSeconds(0.4f);
    EXPECT_FALSE(hold->pencilData[0].pencil->gameObject().activeSelf());
    EXPECT_EQ(std::ranges::count(sounds, "Bomb"), 1);
}

TEST_F(HoldSharpenerTest, APencilAtItsMinimumNeverWears) {
    // The body starts exactly at its minimum and the tip does not wear, so neither can change.
    // Reaching the minimum by wear destroys a pencil, but starting there must not.
    Current().pencil->SetLocalScale({1.f, hold->minScale, 1.f});
    Current().tipScaleSpeed = 0.f;
    Press(1.f);
    EXPECT_TRUE(hold->_isSharping);
    EXPECT_FLOAT_EQ(Current().pencil->localScale().y, hold->minScale);
}

TEST_F(HoldSharpenerTest, TheLastPencilEndsTheDutyWhateverItsResult) {
    // Lets the body last beyond the over-sharpening, so each pencil here is destroyed by its tip
    // time alone.
    hold->minScale = 0.f;
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        // 2.2 tip times is past the two after which a pencil is destroyed, so all three fail and
        // the duty still has to end.
        Press(TipSeconds() * 2.2f);
        ASSERT_EQ(hold->cState(), CState::Done);
        // The next pencil needs 1.6 s more to get ready. After the last there is none to wait for.
        tw.StepSeconds(0.4f + (i < 2 ? 1.6f : 0.f));
    }
    tw.StepSeconds(3.1f);
    EXPECT_EQ(Seen("ItemUse PencilSharp"), 1);
    EXPECT_EQ(emergencyReports, 1);
    // The clean-up comes 15 s after the end: it shows the destroyed pencils again and hides the
    // sharpener.
    tw.StepSeconds(15.f);
    for (const auto& d : hold->pencilData)
        EXPECT_TRUE(d.pencil->gameObject().activeSelf()) << "reset 15 s later";
    EXPECT_FALSE(hold->sharpener->gameObject().activeSelf());
}

}  // namespace
}  // namespace game::test
