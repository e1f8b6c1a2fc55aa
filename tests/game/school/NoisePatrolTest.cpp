/*
 * Plays the noise patrol duty from its arming to the hand-back, with the duty, its panel and the
 * pupils built in code and time stepped by hand. The fixture fixes the random choice, so a test
 * knows which pupil is noisy. A run goes through Begin, which raises the task, interacts and waits
 * for the panel; the tests then turn the panel's look, and the watch it causes shows in the duty's
 * targets and the capture button. The panel pointer is null until Begin has made the duty open it.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/ui/Button.h"
#include "game/school/NoisePatrol.h"
#include "game/school/UI_NoisePatrol.h"
#include "tests/game/school/ExamTestSupport.h"

namespace game::test {
namespace {

/// The patrol's stand point at the origin facing +z, three pupils 5 m ahead at x = -2, 0 and 2 and a
/// cupboard to the left.
class NoisePatrolTest : public PupilsTest {
public:
    // The duty is put together on an inactive object and switched on once its fields are filled,
    // so nothing in it wakes half wired.
    NoisePatrolTest() {
        for (float x : {-2.f, 0.f, 2.f})
            AddPupil({x, 0.f, 5.f});
        // The cupboard shares the Interactable layer that the duty's ray tests, so it can be hit
        // like a pupil but is not one. Its box spans y 0 to 2 and z -1 to 1.
        cupboard = world().CreateObject("Cupboard", nullptr);
        cupboard->SetLayer(eng::Layers::NameToLayer("Interactable"));
        cupboard->transform().SetPosition({-5.f, 1.f, 0.f});
        cupboard->AddComponent<eng::BoxCollider>()->size = {0.5f, 2.f, 2.f};
        // The player starts away from the stand point and turned by 37 degrees, so a test can tell
        // a restored pose from one left at the stand point or at zero.
        start = {3.f, 0.f, -4.f};
        refs->transform().SetPosition(start);
        refs->transform().SetEulerAngles({0.f, 37.f, 0.f});
        eng::SceneObject* root = world().CreateObject("NoisePatrol", nullptr);
        root->SetActive(false);
        auto* volume = root->AddComponent<eng::BoxCollider>();
        volume->isTrigger = true;
        spot = Child(root, "StandPoint");
        patrol = root->AddComponent<NoisePatrol>();
        patrol->interactableType = InteractionTarget::NoisePatrol_Start;
        patrol->hasIdleAction = true;
        patrol->trigger = volume;
        patrol->zone = Child(root, "Zone", false);
        patrol->interactionPos = &spot->transform();
        // The layer's index becomes a bit mask here, as the ray takes a set of layers.
        patrol->raycastLayer = 1 << eng::Layers::NameToLayer("Interactable");
        patrol->caughtHeight = 0.f;
        patrol->noiseData = {
            {ItemType::Pencil, "Shouting"}, {ItemType::Pencil, "Drumming"}, {ItemType::Pencil, "Singing"}};
        root->SetActive(true);
        // The lambda reads pick at the time of each call, so a test can change it before Begin.
        // The range it is asked for is ignored, so pick has to be a valid index into the pool.
        patrol->random = [this](int, int) { return pick; };
        EventManager::UI::OpenPanel.Attach(this, [this](UIPanels, CanvasType) -> eng::SceneObject* {
            eng::SceneObject* o = world().CreateObject("UI_NoisePatrol", nullptr);
            o->SetActive(false);
            o->AddComponent<UIPanel>();
            panel = o->AddComponent<UI_NoisePatrol>();
            eng::SceneObject* b = Child(o, "Capture", false);
            b->AddComponent<eng::RectTransform>();
            panel->interactionBtn = b->AddComponent<eng::Button>();
            panel->fillBar = AddImage(o, "Bar");
            panel->flashImage = AddImage(o, "Flash");
            o->SetActive(true);
            return o;
        });
        using E = EventManager;
        E::Sounds::ResumeMusic.Attach(this, [this] { ++resumed; });
    }
    // The handler holds a pointer to this fixture, so it has to leave the shared event before the
    // fixture is gone.
    ~NoisePatrolTest() override { EventManager::Sounds::ResumeMusic.DetachOwner(this); }

    // The task has to be raised before Interact, as it arms the duty. The 1.1 s cover the start up
    // to the open panel.
    void Begin(std::vector<TaskCharacter> roles) {
        EventManager::Tasks::OnTaskActivated.Raise(TaskFor(std::move(roles), TaskMiniGameType::NoisePatrol));
        patrol->Interact(nullptr);
        tw.StepSeconds(1.1f);
    }
    /// Turns the panel's look toward a point at the pupils' height.
    void LookAtPoint(eng::Vector3 p) {
        eng::Vector3 d = p - spot->transform().position();
        // The angle is measured from +z toward +x, so x comes first in atan2. With the stand point
        // at the origin, the pupil at (2, 0, 5) gives about 21.8 degrees and the cupboard at (-5,
        // 1, 0) gives -90. Height plays no part.
        panel->look().m_HorizontalRot = glm::degrees(std::atan2(d.x, d.z));
        tw.Step(2);  // the view turns late in the frame; the watch sees it in the next
    }
    void LookAt(int i) { LookAtPoint(pupils[i]->transform().position()); }
    bool ButtonShown() const { return panel->interactionBtn->gameObject().activeSelf(); }
    void Capture() { panel->OnClickCapture(); }

    // Index handed back for the duty's random choice; 1 makes the middle pupil noisy at the start.
    int pick = 1;
    int resumed = 0;
    eng::Vector3 start{0.f};
    eng::SceneObject *spot = nullptr, *cupboard = nullptr;
    NoisePatrol* patrol = nullptr;
    UI_NoisePatrol* panel = nullptr;
};

TEST_F(NoisePatrolTest, Watch_FollowsTheNoisyPupilAndDropsOnAnythingElseOnItsLayers) {
    Begin(AllRoles());
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(patrol->IsNoisy(pupils[1]));
    enum Look { Noisy, Quiet, Cupboard, Empty };
    // The order of the rows matters, since each starts from the watch the row before left. Empty
    // comes after Noisy to show that a held watch survives, and Noisy comes again before Cupboard
    // so that there is a watch to drop.
    const struct {
        Look look;
        bool watched;
        float fov;
        float volume;
    } steps[] = {
        {Noisy, true, NoisePatrol::kWatchFov, NoisePatrol::kLoudVolume},
        {Empty, true, NoisePatrol::kWatchFov, NoisePatrol::kLoudVolume},  // nothing hit keeps the watch
        {Quiet, false, NoisePatrol::kMaxFov, NoisePatrol::kQuietVolume},
        {Noisy, true, NoisePatrol::kWatchFov, NoisePatrol::kLoudVolume},
        {Cupboard, false, NoisePatrol::kMaxFov, NoisePatrol::kQuietVolume},
    };
    for (const auto& s : steps) {
        if (s.look == Noisy) LookAt(1);
        if (s.look == Quiet) LookAt(0);
        if (s.look == Cupboard) LookAtPoint(cupboard->transform().position());
        if (s.look == Empty) {
            // Half a turn looks along -z, away from the pupils and the cupboard, so the ray has
            // neither to hit.
            panel->look().m_HorizontalRot = 180.f;
            tw.Step(2);
        }
        EXPECT_EQ(patrol->studentUnderWatch.Get() == pupils[1], s.watched) << static_cast<int>(s.look);
        EXPECT_EQ(ButtonShown(), s.watched);
        EXPECT_EQ(patrol->targetFov, s.fov);
        EXPECT_EQ(patrol->targetVolume, s.volume);
    }
}

// The nurse's bed keeps its patient in the nurse room after the cure: a later patrol would pick a pupil
// no view of the class can find. The patrol starts with every pupil of its task back in its seat.
TEST_F(NoisePatrolTest, APupilAnEarlierDutyTookAwayIsBackInItsSeatWhenThePatrolStarts) {
    const eng::Vector3 seat = pupils[0]->transform().position();
    // Moved before Begin, so the start itself has to bring the pupil back to the recorded seat.
    pupils[0]->transform().SetPosition({30.f, 0.f, 30.f});
    Begin({TaskCharacter::Student1, TaskCharacter::Student2, TaskCharacter::Student3});
    ASSERT_NE(panel, nullptr);
    EXPECT_LT(glm::distance(pupils[0]->transform().position(), seat), 1e-4f);
}

TEST_F(NoisePatrolTest, ThirdCatch_EndsThreeAndAHalfSecondsAfterThePressAndGivesThePlayerBack) {
    // Created before Begin so that it listens from the first event on.
    HubOrder hub;
    pick = 0;  // always the first pupil still in the pool
    // Student9 is played by nobody: it is left out rather than picked as a noisy pupil no view can find.
    Begin({TaskCharacter::Student1, static_cast<TaskCharacter>(static_cast<int>(TaskCharacter::Student1) + 8),
           TaskCharacter::Student2, TaskCharacter::Student3});
    ASSERT_NE(panel, nullptr);
    ASSERT_EQ(patrol->allStudents.size(), 3u);
    // The reference turns false once the panel is destroyed, which the raw pointer could not show
    // at the end of the test.
    eng::Ref<UI_NoisePatrol> open = panel;
    EXPECT_EQ(patrol->catchesNeeded(), 3);
    for (int n = 0; n < 3; ++n) {
        // The next noise needs time to begin after a catch. Together with the waits below, presses
        // lie about 5.55 s apart: 0.55 + 2.9 + 2.1. The first round needs no wait, as Begin leaves
        // a pupil noisy.
        if (n > 0) tw.StepSeconds(2.1f);
        // With pick at 0 the noisy pupil is the front of the list, and a catch removes it, so each
        // round reads the front anew.
        InteractableStudent* noisy = patrol->allStudents.front().first.Get();
        ASSERT_TRUE(patrol->IsNoisy(noisy));
        LookAtPoint(noisy->transform().position());
        ASSERT_TRUE(ButtonShown()) << "catch " << n;
        Capture();
        EXPECT_TRUE(panel->movementLocked);
        tw.StepSeconds(0.55f);
        EXPECT_FALSE(panel->movementLocked) << "the look reads fingers again once the flash has faded";
        EXPECT_EQ(patrol->_caughtStudents, n + 1);
        EXPECT_EQ(
            std::ranges::count_if(patrol->allStudents, [&](const auto& e) { return e.first.Get() == noisy; }),
            0)
            << "a caught pupil is never picked again";
        // Left out after the third catch, because the checks below time the end from that press.
        if (n < 2) tw.StepSeconds(2.9f);
    }
    tw.StepSeconds(2.7f);  // 3.25 s after the third press
    EXPECT_FALSE(hub.Saw("ItemUse NoisePatrol_End"));
    EXPECT_EQ(resumed, 0);
    // Brings the clock to 3.55 s after the press, just past the 3.5 s at which the end is due.
    tw.StepSeconds(0.3f);
    EXPECT_TRUE(hub.Saw("ItemUse NoisePatrol_End"));
    EXPECT_EQ(resumed, 1);
    // One more frame lets the closed panel's object go before the reference is checked.
    tw.Step();
    EXPECT_FALSE(open) << "the panel is closed";
    EXPECT_LT(Gap(refs->transform().position(), start), 1e-3f);
    EXPECT_NEAR(refs->transform().eulerAngles().y, 37.f, 0.01f) << "the player faces where it did before";
}

}  // namespace
}  // namespace game::test
