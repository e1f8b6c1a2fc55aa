/*
 * Picks up a paper plane, which opens the aiming panel through the OpenPanel event, and follows
 * what happens until the plane is thrown or the panel is destroyed. The fixture notes each HUD,
 * input, reminder and close event by name in one list, so both the order and the number of raises
 * can be compared. Touches, time scale and the popup switch are global, so the fixture resets them
 * at the end. Tests that loop over cases also put the plane back with ResetObject() before picking
 * it up again.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/input/Input.h"
#include "engine/scene/AssetDatabase.h"
#include "engine/scene/AssetPaths.h"
#include "engine/scene/Resources.h"
#include "engine/time/Time.h"
#include "game/framework/PopUpManager.h"
#include "game/interaction/PaperPlane.h"
#include "game/player/PlayerAnimator.h"
#include "game/player/PlayerTypes.h"
#include "game/screens/UI_HUD.h"
#include "game/screens/UI_PaperPlane.h"
#include "tests/game/PlayerFixture.h"
#include "tests/game/interaction/InteractionTestSupport.h"

namespace game {
// Declared in game rather than in game::test, so that the call in the fixture's constructor finds
// the function of the outer namespace.
void RegisterHudTypes();
}

namespace game::test {
namespace {

/// A test player and a paper plane; picking the plane up opens the shipped panel through the hub, and
/// what the panel takes away and gives back is written into one list.
class PaperPlanePanelTest : public InteractionTest {
public:
    PaperPlanePanelTest() {
        RegisterPlayerTypes();
        RegisterHudTypes();
        eng::Assets::SetRoot(HOMEDAY_ASSETS_DIR);
        eng::Resources::Clear();
        player = PlayerFixture::Build(world());
        // The right hand with the shipped hand states.
        eng::SceneObject* hand = world().CreateObject("RightHand", &player.camera->transform());
        rightHand = hand->AddComponent<eng::Animator>();
        rightHand->controller =
            eng::AssetDatabase::Load<eng::AnimatorController>("Player/PlayerAnimatorController");
        auto* anim = player.root->AddComponent<PlayerAnimator>();
        anim->animatorRightHand = rightHand;
        player.refs->anim = anim;
        // Builds a handler that records the given name. It keeps only the pointer, which is fine
        // for the string literals passed here because they live as long as the program.
        auto note = [this](const char* name) { return [this, name] { Note(name); }; };
        EventManager::UI::HideHUD.Attach(this, note("HideHUD"));
        EventManager::UI::ShowHUD.Attach(this, note("ShowHUD"));
        EventManager::InputEvents::DisableInput.Attach(this, note("DisableInput"));
        EventManager::InputEvents::EnableInput.Attach(this, note("EnableInput"));
        EventManager::Tasks::DisableReminder.Attach(this, note("DisableReminder"));
        EventManager::Tasks::EnableReminder.Attach(this, note("EnableReminder"));
        EventManager::UI::OnUIClose.Attach(this, note("OnUIClose"));
        // Stands in for the hub: the panel's enum name is used as the asset name, so the two must
        // match for the panel to open.
        EventManager::UI::OpenPanel.Attach(this, [](UIPanels panel, CanvasType) {
            return eng::Resources::Instantiate(eng::EnumName(panel));
        });
        plane = MakeProp<PaperPlane>("Plane", ItemType::Flyer, {0.f, 1.f, 2.f});
        tw.Step();
    }
    ~PaperPlanePanelTest() override {
        // These events share one type and can be walked by pointer. OpenPanel has another
        // signature and is detached on its own.
        for (auto* e : {&EventManager::UI::HideHUD, &EventManager::UI::ShowHUD,
                        &EventManager::InputEvents::DisableInput, &EventManager::InputEvents::EnableInput,
                        &EventManager::Tasks::DisableReminder, &EventManager::Tasks::EnableReminder,
                        &EventManager::UI::OnUIClose})
            e->DetachOwner(this);
        EventManager::UI::OpenPanel.DetachOwner(this);
        // Global state that a test may leave changed, for example a time scale of 0, is put back
        // so that the next test starts normally.
        eng::InputState::Instance().SetTouches({});
        eng::Time::SetTimeScale(1.f);
        PopUpManager::SetPopUpDisabled(false);
    }

    // OnPickUp() returns no panel, so it is searched for among the root objects. The result is
    // null if none opened, and the last one found wins if there are several, so an earlier panel
    // should be gone first.
    UI_PaperPlane* PickUp() {
        plane->OnPickUp(player.hands->transform());
        auto* panel = static_cast<UI_PaperPlane*>(nullptr);
        for (eng::SceneObject* o : world().RootObjects())
            if (auto* p = o->GetComponent<UI_PaperPlane>()) panel = p;
        return panel;
    }
    void Note(std::string what) { events.push_back(std::move(what)); }

    /// The state the hand shows on `layer`, among the throw's.
    std::string HandState(int layer) {
        // Lets a second pass so that a transition can finish before the state is read. Each call
        // therefore moves the whole world on, and short-lived states must be read directly
        // instead.
        tw.StepSeconds(1.f);
        for (const char* state : {"DartHold", "DartThrow", "Default"})
            if (rightHand->GetCurrentAnimatorStateInfo(layer).IsName(state)) return state;
        return "?";
    }

    PlayerFixture player;
    eng::Animator* rightHand = nullptr;
    PaperPlane* plane = nullptr;
    std::vector<std::string> events;
};

const std::vector<std::string> kTaken{"HideHUD", "DisableInput", "DisableReminder"};
// Compared as a whole list, so a changed order, a missing event or a second raise fails.
const std::vector<std::string> kGivenBack{"OnUIClose", "ShowHUD", "EnableInput", "EnableReminder"};

// However the panel goes, the HUD, the input, the reminder and the popups come back once.
TEST_F(PaperPlanePanelTest, ClosingGivesBackWhatOpeningTook) {
    const struct {
        const char* name;
        bool fly;
    } cases[] = {{"thrown with the fly button", true}, {"destroyed by something else", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        events.clear();
        UI_PaperPlane* panel = PickUp();
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(events, kTaken);
        EXPECT_TRUE(PopUpManager::PopUpDisabled());
        // Drops the opening events, so that the next comparison sees only what closing raised.
        events.clear();
        if (c.fly)
            panel->flyButton->onClick.Invoke();
        else
            world().Destroy(&panel->gameObject());
        // Covers both ways out: the throw needs 0.3 s after the press, and the plain destroy needs
        // a frame to take effect.
        tw.StepSeconds(0.5f);
        EXPECT_EQ(events, kGivenBack);
        EXPECT_FALSE(PopUpManager::PopUpDisabled());
        EXPECT_EQ(plane->IsFlying(), c.fly);
        // Puts the plane back for the next case, whether it was flying or still held.
        plane->ResetObject();
        tw.Step();
    }
}

// The throw waits 0.3 s of real time, even with game time stopped, and the button takes one press.
TEST_F(PaperPlanePanelTest, FlyLetsThePlaneGoThreeTenthsOfARealSecondLater) {
    UI_PaperPlane* panel = PickUp();
    ASSERT_NE(panel, nullptr);
    eng::Time::SetTimeScale(0.f);
    panel->flyButton->onClick.Invoke();
    EXPECT_FALSE(panel->flyButton->interactable()) << "a second press is impossible";
    // At 0.25 s the plane is still held; the next 0.1 s brings the total to 0.35 s, past the 0.3 s
    // wait. With game time at zero, a wait counted in scaled time would never end.
    tw.StepSeconds(0.25f);
    EXPECT_TRUE(plane->IsInHand());
    tw.StepSeconds(0.1f);
    EXPECT_FALSE(plane->IsInHand());
}

// The hand holds the plane while aiming, throws it, and its throw layer rests again once it is gone.
TEST_F(PaperPlanePanelTest, TheHandHoldsThrowsAndRests) {
    UI_PaperPlane* panel = PickUp();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(HandState(UI_PaperPlane::kRestLayer), "DartHold");
    panel->flyButton->onClick.Invoke();
    tw.StepSeconds(0.1f);
    // Read directly because HandState() would first step a whole second and miss the throw.
    EXPECT_TRUE(rightHand->GetCurrentAnimatorStateInfo(UI_PaperPlane::kRestLayer).IsName("DartThrow"));
    EXPECT_EQ(HandState(UI_PaperPlane::kRestLayer), "Default");
    // Catches a misspelled state name, which would be reported in the log rather than stop the
    // test.
    EXPECT_FALSE(tw.log().Saw("could not be found")) << "every hand state exists";
}

// A drag anywhere turns the player root by yaw, past any limit, and the camera by pitch, within 75.
TEST_F(PaperPlanePanelTest, DraggingTurnsTheRootAndTheCamera) {
    const struct {
        const char* name;
        eng::Vector2 perFrame;
        bool yawPastLimits;
        float pitch;
    } cases[] = {
        {"right, far: the root turns without a limit", {25.f, 0.f}, true, 0.f},
        {"down, far: the camera stops at 75", {0.f, -25.f}, false, 75.f},
        {"up, far: the camera stops at -75", {0.f, 25.f}, false, -75.f},
    };
    // Euler angles are read in the range 0 to 360, so an upward pitch comes back large: 285
    // becomes -75, which can be compared with the signed limit.
    auto pitch = [this] {
        const float x = player.camera->transform().localEulerAngles().x;
        return x > 180.f ? x - 360.f : x;
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Both rotations are cleared before the panel opens, so the turn of the previous case does
        // not carry over.
        player.root->transform().SetLocalEulerAngles({0.f, 0.f, 0.f});
        player.camera->transform().SetLocalEulerAngles({0.f, 0.f, 0.f});
        UI_PaperPlane* panel = PickUp();
        ASSERT_NE(panel, nullptr);
        eng::Touch t;
        t.fingerId = 0;
        t.phase = eng::TouchPhase::Began;
        eng::InputState::Instance().SetTouches({t});
        // The finger gets one frame as Began before it moves, so that the drag starts like a real
        // touch.
        tw.Step();
        t.phase = eng::TouchPhase::Moved;
        t.deltaPosition = c.perFrame;
        // At 25 units a frame, 120 frames make a drag of 3000 units, enough to run well into the
        // pitch limit.
        for (int i = 0; i < 120; ++i) {
            eng::InputState::Instance().SetTouches({t});
            tw.Step();
        }
        eng::InputState::Instance().SetTouches({});
        tw.Step(30);
        if (c.yawPastLimits) {
            // The panel's own running angle is checked, since the transform's angle wraps at 360
            // and could not show how far the root has turned.
            EXPECT_GT(panel->look.m_HorizontalRot, 150.f);
            EXPECT_NE(player.root->transform().localEulerAngles().y, 0.f);
        } else {
            EXPECT_NEAR(panel->look.m_HorizontalRot, 0.f, 1e-3f);
        }
        EXPECT_NEAR(pitch(), c.pitch, 0.05f);
        // This destroy is deferred, so the step below is needed before the next case picks the
        // plane up.
        world().Destroy(&panel->gameObject());
        plane->ResetObject();
        tw.Step();
    }
}

}  // namespace
}  // namespace game::test
