/*
 * Tests for the smaller components around the player: footsteps, start position, hand animators,
 * low-memory camera settings, sprint view, keyboard input and the mobile button. Each test puts
 * one component into a bare world and drives it through its fields, the event hub or simulated
 * device state. It then steps frames and reads back positions, camera values, sound plays or log
 * lines. Tests that run through a table of cases destroy their objects at the end of each round,
 * so that one case cannot answer for the next.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Random.h"
#include "engine/input/InputState.h"
#include "engine/platform/Device.h"
#include "engine/platform/Preferences.h"
#include "engine/render/Camera.h"
#include "engine/scene/AssetDatabase.h"
#include "engine/ui/EventData.h"
#include "game/framework/EventManager.h"
#include "game/player/FovKick.h"
#include "game/player/MobileButton.h"
#include "game/player/PlayerAnimator.h"
#include "game/player/PlayerFootstep.h"
#include "game/player/PlayerMemoryController.h"
#include "game/player/PlayerPosition.h"
#include "game/player/nonMobileInput.h"
#include "game/progression/TutorialOnboarding.h"
#include "tests/game/player/PlayerTestSupport.h"

namespace game::test {
namespace {

class PlayerRigTest : public PlayerTest {
public:
    PlayerRigTest() { Ground(); }
    // The simulated memory size is static device state and would otherwise carry over into later
    // tests.
    ~PlayerRigTest() override { eng::Device::Reset(); }

    // Creates an empty object as a start point. The yaw is in degrees about the vertical axis, so
    // a test can tell whether the rotation was taken over along with the position.
    eng::Transform& Marker(const char* name, eng::Vector3 at, float yaw) {
        eng::SceneObject& o = *tw.world().CreateObject(name);
        o.transform().SetPosition(at);
        o.transform().SetEulerAngles({0.f, yaw, 0.f});
        return o.transform();
    }
};

// Walking from z = 0 to just past 5 crosses two units twice, so each clip plays once and about one
// unit is left over. The tolerance of 0.15 covers the small overshoot lost at each step.
TEST_F(PlayerRigTest, Footsteps_EveryTwoUnitsWalkedOnTheGroundInTurn) {
    MovementController& m = Body();
    auto& steps = *m.gameObject().AddComponent<PlayerFootstep>();
    steps.footstepClips = {eng::AudioClip::Tone("Step1", 0.1f), eng::AudioClip::Tone("Step2", 0.1f)};
    tw.Step(10);
    m.External_Input_Movement = {0.f, 1.f};
    while (m.transform().position().z < 5.f)
        tw.Step();
    m.DisableInput();
    // The distance is read before the extra second, so any movement while stopping does not blur
    // it. The play counts are read after that second, which also shows that no third step follows.
    float counted = steps.distanceMoved;
    tw.StepSeconds(1.f);
    EXPECT_EQ(Plays("Step1"), 1);
    EXPECT_EQ(Plays("Step2"), 1);
    EXPECT_NEAR(counted, 1.f, 0.15f) << "the excess over each step is dropped";
}

// A drop from a height of 6 is long enough for about three steps of two units if vertical travel
// counted. With a single clip in the list, any step at all would show up as Step1.
TEST_F(PlayerRigTest, Footsteps_FallingDoesNotCount) {
    MovementController& m = Body({0.f, 6.f, 0.f});
    auto& steps = *m.gameObject().AddComponent<PlayerFootstep>();
    steps.footstepClips = {eng::AudioClip::Tone("Step1", 0.1f)};
    tw.StepSeconds(2.f);
    EXPECT_EQ(Plays("Step1"), 0);
    EXPECT_LT(steps.distanceMoved, 0.5f) << "only the landing frame touches the ground";
}

TEST_F(PlayerRigTest, StartPosition_UsesTheDaysEntryOrAnExistingOne) {
    struct Case {
        const char* name;
        // An empty optional means that no answer is attached to the event, which is a different
        // case from an attached answer of false.
        std::optional<int> day;
        std::optional<bool> tutorialDone;
        bool moves, reportsIssue;
    };
    // No row expects the issue to be reported: falling back to another entry and staying in place
    // are both normal outcomes.
    const Case cases[] = {
        {"day with an entry", 2, true, true, false},
        {"day without an entry falls back to an authored one", 9, true, true, false},
        {"no day answer", std::nullopt, true, false, false},
        {"tutorial not done", 2, false, false, false},
        {"tutorial unanswered: read as the day manager reads it", 2, std::nullopt, true, false},
    };
    eng::Transform& a = Marker("Start1", {1.f, 0.f, 1.f}, 0.f);
    eng::Transform& b = Marker("Start2", {2.f, 0.f, 2.f}, 90.f);
    eng::Transform& c = Marker("Start3", {3.f, 0.f, 3.f}, 180.f);
    for (const Case& k : cases) {
        // The answers of the previous case are removed first. Otherwise the rows that leave an
        // answer out would still get the old one.
        EventManager::Day::GetDayNum.Reset();
        EventManager::TutorialOnboarding::IsTutorialCompleted.Reset();
        if (k.day) EventManager::Day::GetDayNum.Attach(&k, [&k] { return *k.day; });
        if (k.tutorialDone)
            EventManager::TutorialOnboarding::IsTutorialCompleted.Attach(&k,
                                                                         [&k] { return *k.tutorialDone; });
        eng::SceneObject& root = *tw.world().CreateObject("Player");
        // The start lies away from all three markers, so a player that was not moved cannot be
        // mistaken for one that was.
        root.transform().SetPosition({-5.f, 0.f, -5.f});
        auto& pos = *root.AddComponent<PlayerPosition>();
        pos.positionsData = {{"1", eng::Ref<eng::Transform>(&a)},
                             {"2", eng::Ref<eng::Transform>(&b)},
                             {"3", eng::Ref<eng::Transform>(&c)}};
        tw.Step();
        eng::Vector3 p = root.transform().position();
        if (!k.moves) {
            EXPECT_EQ(p, (eng::Vector3{-5.f, 0.f, -5.f})) << k.name;
        } else if (k.day == 2) {
            EXPECT_EQ(p, b.position()) << k.name;
            EXPECT_NEAR(root.transform().eulerAngles().y, 90.f, 1e-3f) << k.name;
        } else {
            // For day 9 any of the three markers will do, since the fallback may pick a different
            // one on each run.
            EXPECT_TRUE(p == a.position() || p == b.position() || p == c.position()) << k.name;
        }
        EXPECT_EQ(tw.log().Saw("Error:Player:PositionIssue"), k.reportsIssue) << k.name;
        tw.world().DestroyImmediate(&root);
    }
}

// Here the tutorial answer comes from the real onboarding component, not from a lambda, so the two
// components are tested against each other. A saved 0 leaves the player in place and a saved 1
// moves it to the entry for day 2.
TEST_F(PlayerRigTest, StartPosition_FollowsTheOnboardingsOwnAnswer) {
    struct Case {
        int savedDone;
        bool moves;
    } cases[] = {{0, false}, {1, true}};
    EventManager::Day::GetDayNum.Attach(this, [] { return 2; });
    eng::Transform& start = Marker("Start2", {2.f, 0.f, 2.f}, 90.f);
    for (const Case& k : cases) {
        // The value is saved before the onboarding component is created, so the component starts
        // with it already stored.
        eng::Preferences::SetInt(TutorialOnboarding::kDoneKey, k.savedDone);
        eng::SceneObject& onboarding = *tw.world().CreateObject("TutorialOnboarding");
        onboarding.AddComponent<TutorialOnboarding>();
        eng::SceneObject& root = *tw.world().CreateObject("Player");
        root.transform().SetPosition({-5.f, 0.f, -5.f});
        root.AddComponent<PlayerPosition>()->positionsData = {{"2", eng::Ref<eng::Transform>(&start)}};
        tw.Step();
        const eng::Vector3 kept{-5.f, 0.f, -5.f};
        EXPECT_EQ(root.transform().position(), k.moves ? start.position() : kept)
            << "onboarding saved as " << k.savedDone;
        tw.world().DestroyImmediate(&root);
        // The onboarding goes too, so the next round builds a new one from the newly saved value.
        tw.world().DestroyImmediate(&onboarding);
    }
}

TEST_F(PlayerRigTest, StartPosition_FallbackReachesEveryEntryAndReportsAMissingTransform) {
    EventManager::Day::GetDayNum.Attach(this, [] { return 7; });
    EventManager::TutorialOnboarding::IsTutorialCompleted.Attach(this, [] { return true; });
    std::set<float> reached;
    eng::Transform& a = Marker("Start1", {1.f, 0.f, 0.f}, 0.f);
    eng::Transform& b = Marker("Start2", {2.f, 0.f, 0.f}, 0.f);
    // Day 7 has no entry, so each new player falls back. If both entries are equally likely,
    // twenty rounds miss one of them about once in 500,000 runs.
    for (int i = 0; i < 20; ++i) {
        eng::SceneObject& root = *tw.world().CreateObject("Player");
        auto& pos = *root.AddComponent<PlayerPosition>();
        pos.positionsData = {{"1", eng::Ref<eng::Transform>(&a)}, {"2", eng::Ref<eng::Transform>(&b)}};
        tw.Step();
        reached.insert(root.transform().position().x);
        tw.world().DestroyImmediate(&root);
    }
    EXPECT_EQ(reached, (std::set<float>{1.f, 2.f}));
    // This has to be checked before the next part, which provokes the same log line on purpose.
    EXPECT_FALSE(tw.log().Saw("Error:Player:PositionIssue"));

    eng::SceneObject& root = *tw.world().CreateObject("Player");
    // Now day 7 does have an entry, but its reference is empty. The issue is logged and the player
    // stays at the origin.
    root.AddComponent<PlayerPosition>()->positionsData = {{"7", eng::Ref<eng::Transform>()}};
    tw.Step();
    EXPECT_TRUE(tw.log().Saw("Error:Player:PositionIssue"));
    EXPECT_EQ(root.transform().position(), (eng::Vector3{0.f}));
}

TEST_F(PlayerRigTest, Animator_FollowsTheHubOnAllThreeAnimators) {
    auto controller = eng::AssetDatabase::Load<eng::AnimatorController>("Player/PlayerAnimatorController");
    ASSERT_TRUE(controller);
    eng::SceneObject& root = *tw.world().CreateObject("Player");
    auto& anim = *root.AddComponent<PlayerAnimator>();
    std::vector<eng::Animator*> animators;
    for (const char* name : {"Right", "Left", "UpDown"}) {
        auto* a = tw.world().CreateObject(name, &root.transform())->AddComponent<eng::Animator>();
        a->controller = controller;
        animators.push_back(a);
    }
    // The references are set before the first raise, and the order of the vector is right hand,
    // left hand, up and down.
    anim.animatorRightHand = eng::Ref<eng::Animator>(animators[0]);
    anim.animatorLeftHand = eng::Ref<eng::Animator>(animators[1]);
    anim.animatorUpDown = eng::Ref<eng::Animator>(animators[2]);
    EventManager::PlayerAnimations::IsMoving.Raise(true);
    for (auto* a : animators)
        EXPECT_TRUE(a->GetBool("isMoving"));
    EventManager::PlayerAnimations::PickTrigger.Raise();
    // The bool can be read back at once, but the trigger needs an animator update before the state
    // changes. Only the right hand is checked for the PickUp state.
    tw.Step();
    EXPECT_EQ(animators[0]->GetCurrentAnimatorStateInfo(0).IsName("PickUp"), true);
    EXPECT_FALSE(tw.log().Saw("no parameter"));
}

// With 2000 MB the settings are applied on enabling; with 8000 MB they wait for the low-memory
// signal.
TEST_F(PlayerRigTest, LowMemory_AppliesTheCameraSettingsOnce) {
    struct Case {
        int memoryMB;
        bool atEnable;
    };
    for (Case c : {Case{2000, true}, Case{8000, false}}) {
        eng::Device::SetSimulatedMemoryMB(c.memoryMB);
        eng::SceneObject& o = *tw.world().CreateObject("Cam");
        // The object is inactive while it is put together, so the camera reference is set before
        // the controller is enabled.
        o.SetActive(false);
        auto& cam = *o.AddComponent<eng::Camera>();
        auto& mem = *o.AddComponent<PlayerMemoryController>();
        mem.camera = eng::Ref<eng::Camera>(&cam);
        o.SetActive(true);
        EXPECT_EQ(cam.fieldOfView == mem.LowMemFov, c.atEnable) << c.memoryMB;
        // The value 70 is a marker. In the 2000 MB case it must survive the signal, which shows
        // the settings are not applied again; in the 8000 MB case it must be replaced by
        // LowMemFov. The far plane is not touched here, so it holds farClipVal either way.
        cam.fieldOfView = 70.f;
        eng::Device::RaiseLowMemory();
        EXPECT_EQ(cam.fieldOfView, c.atEnable ? 70.f : mem.LowMemFov) << c.memoryMB << ": at most once";
        EXPECT_EQ(cam.farClipPlane, mem.farClipVal) << c.memoryMB;
        tw.world().DestroyImmediate(&o);
    }
}

// The view reads about 65 after half a second of sprinting and exactly 70 after one and a half, so
// the widening stops at its limit and does not overshoot.
TEST_F(PlayerRigTest, FovKick_WidensWhileSprintingAndEasesBack) {
    MovementController& m = Body();
    auto& cam = *tw.world().CreateObject("Cam", &m.transform())->AddComponent<eng::Camera>();
    auto& kick = *m.gameObject().AddComponent<FovKick>();
    kick.m_Camera = eng::Ref<eng::Camera>(&cam);
    tw.Step();
    m.Input_Sprint = true;
    tw.StepSeconds(0.5f);
    EXPECT_NEAR(cam.fieldOfView, 65.f, 0.5f);
    tw.StepSeconds(1.f);
    EXPECT_FLOAT_EQ(cam.fieldOfView, 70.f);
    // Input_Sprint is still true here. Crouching alone has to end the kick and bring the view back
    // to 60.
    m.Input_Crouch = true;
    tw.StepSeconds(1.5f);
    EXPECT_FLOAT_EQ(cam.fieldOfView, 60.f);
}

TEST_F(PlayerRigTest, Keyboard_WalksNormalisedAndAFedStickAtItsDeflection) {
    MovementController& m = Body();
    m.gameObject().AddComponent<nonMobileInput>();
    auto& in = eng::InputState::Instance();
    tw.Step();
    in.SetKey(eng::KeyCode::W, true);
    in.SetKey(eng::KeyCode::D, true);
    tw.Step();
    // W and D together give (1, 1), whose length is about 1.414. Divided by that, each part is
    // 0.7071, so walking diagonally is no faster.
    EXPECT_NEAR(m.External_Input_Movement.x, 0.7071f, 1e-3f);
    EXPECT_NEAR(m.External_Input_Movement.y, 0.7071f, 1e-3f);
    in.SetKey(eng::KeyCode::W, false);
    in.SetKey(eng::KeyCode::D, false);
    // With the keys up, a stick at half deflection keeps its 0.5 and is not stretched to full
    // length.
    in.SetAxis("Vertical", 0.5f);
    tw.Step();
    EXPECT_EQ(m.External_Input_Movement, (eng::Vector2{0.f, 0.5f}));
    EventManager::InputEvents::DisableInput.Raise();
    // The stick moves after input is disabled. The old 0.5 must remain: the component neither
    // takes the new value nor clears the last one.
    in.SetAxis("Vertical", 1.f);
    tw.Step();
    EXPECT_EQ(m.External_Input_Movement, (eng::Vector2{0.f, 0.5f})) << "disabled input writes nothing";
}

TEST_F(PlayerRigTest, MobileButton_ModesFireTheirEvents) {
    auto& button = *tw.world().CreateObject("Button")->AddComponent<MobileButton>();
    std::vector<std::string> fired;
    // Builds a listener that appends its label to the list. The label is captured by value because
    // the listener outlives the call that made it.
    auto record = [&fired](const char* what) { return [&fired, what] { fired.push_back(what); }; };
    button.m_OnClicked.AddListener(record("clicked"));
    button.m_OnAfterClicked.AddListener(record("after"));
    button.m_OnToggleOn.AddListener(record("on"));
    button.m_OnToggleOff.AddListener(record("off"));
    button.m_OnButtonPressed.AddListener(record("pressed"));
    button.m_OnButtonReleased.AddListener(record("released"));
    eng::PointerEventData e;
    tw.Step();
    // In the mode the button starts with, the click fires on the press and the second event
    // follows on the release.
    button.OnPointerDown(e);
    EXPECT_EQ(fired, (std::vector<std::string>{"clicked"}));
    tw.Step(2);
    button.OnPointerUp(e);
    EXPECT_EQ(fired, (std::vector<std::string>{"clicked", "after"}));

    fired.clear();
    button.m_ButtonMode = ButtonMode::Toggle;
    // OnChangeSettings is called after each change of mode, before the next press.
    button.OnChangeSettings();
    // Three full taps give on, off, on: the state flips once per tap, and of the press and the
    // release only one fires an event.
    for (int i = 0; i < 3; ++i) {
        button.OnPointerDown(e);
        button.OnPointerUp(e);
    }
    EXPECT_EQ(fired, (std::vector<std::string>{"on", "off", "on"}));

    fired.clear();
    button.m_ButtonMode = ButtonMode::PressAndRelease;
    button.OnChangeSettings();
    button.OnPointerDown(e);
    button.OnPointerUp(e);
    // In this mode both halves of a tap report, and neither the click nor the toggle events fire.
    EXPECT_EQ(fired, (std::vector<std::string>{"pressed", "released"}));
}

}  // namespace
}  // namespace game::test
