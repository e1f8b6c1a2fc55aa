/*
 * Plays the tablet and the letter box against hub handlers that write each event into the base
 * fixture's ordered list, so whole sequences can be compared. A tap on the tablet raises
 * OpenPanel; the handler builds the panel and keeps it in `check`, through which the test marks
 * the statements until the finished check reports back and disables the tablet. The letter box is
 * tried with an item already in the hand and must leave everything where it was. MakeRig is not
 * called here, so `rig` stays null and no entry gets the rig suffix.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/Collider.h"
#include "game/household/InteractableLetterBox.h"
#include "game/household/InteractableTablet.h"
#include "game/household/UI_TestCheck.h"
#include "game/interaction/GenericBasePickable.h"
#include "tests/game/household/ToolChoreTestSupport.h"

namespace game::test {
namespace {

/// The hub's panel entry hands out a real test-check panel with a true and a false statement.
class TabletAndLetterBoxTest : public ToolChoreTest {
public:
    TabletAndLetterBoxTest() {
        EventManager::UI::OpenPanel.Attach(this, [this](UIPanels panel, CanvasType) -> eng::SceneObject* {
            Note("Open " + std::string(eng::EnumName(panel)));
            eng::SceneObject* o = world().CreateObject("UI_TestCheck", nullptr);
            // Inactive until its questions are filled in. Buttons and icons are left unassigned,
            // which is why the test marks through MarkQuestion and not by pressing.
            o->SetActive(false);
            check = o->AddComponent<UI_TestCheck>();
            // The order matters to the test, which has to mark true first and false second to be
            // right both times.
            for (bool answer : {true, false})
                check->questions.push_back({world().CreateObject("Statement", &o->transform()), answer});
            o->SetActive(true);
            return o;
        });
        EventManager::Haptics::PlayHaptic.Attach(
            this, [this](GameHaptic h) { Note("Haptic " + eng::EnumName(h)); });
        EventManager::Character::OnCharacterItemUse.Attach(
            this, [this](InteractionTarget who) { Note("Tell " + eng::EnumName(who)); });
        EventManager::Experience::AddInteractExperience.Attach(this,
                                                               [this](InteractionTarget) { Note("Xp"); });
    }
    // Only the handlers attached in this class are detached here; the base destructor detaches its
    // own.
    ~TabletAndLetterBoxTest() override {
        EventManager::UI::OpenPanel.DetachOwner(this);
        EventManager::Haptics::PlayHaptic.DetachOwner(this);
        EventManager::Character::OnCharacterItemUse.DetachOwner(this);
        EventManager::Experience::AddInteractExperience.DetachOwner(this);
    }

    InteractableTablet* MakeTablet(bool enabled) {
        eng::SceneObject* o = world().CreateObject("Tablet", nullptr);
        o->SetActive(false);
        o->AddComponent<eng::BoxCollider>();
        auto* t = o->AddComponent<InteractableTablet>();
        // A key of its own, to show which reports name the tablet regardless.
        t->interactableType = InteractionTarget::CoffeeMachine;
        t->hasIdleAction = true;
        t->experienceType = ExperienceType::SimpleInteraction;
        t->isEnabled = enabled;
        eng::SceneObject* screen = world().CreateObject("LockScreen", &o->transform());
        // Starts off, so the first tap after the check has to turn it on and the taps then read
        // on, off, on.
        screen->SetActive(false);
        t->_lockScreen = screen;
        o->SetActive(true);
        tw.Step();
        return t;
    }

    UI_TestCheck* check = nullptr;
};

TEST_F(TabletAndLetterBoxTest, TheTabletReportsItsOpeningAndItsFinishedCheckThenOnlyFlipsItsLockScreen) {
    InteractableTablet* tablet = MakeTablet(true);
    tablet->Interact(nullptr);
    // The opening is reported under the tablet's own key, while the report at the end of the check
    // names Tablet whatever that key is.
    EXPECT_EQ(events, (std::vector<std::string>{"Use Tablet CoffeeMachine", "Open UI_TestCheck"}));
    ASSERT_NE(check, nullptr);
    tw.Step();
    events.clear();
    check->MarkQuestion(true);
    // The second statement has to be up before it is marked, since marks made during the wait are
    // ignored.
    tw.StepSeconds(UI_TestCheck::kNextAfter + 0.5f);
    EXPECT_EQ(events, (std::vector<std::string>{"Haptic Success", "Sound ActionPerformed"}));
    events.clear();
    check->MarkQuestion(false);
    // The last right mark is followed by the same wait, after which the panel's completion sound
    // comes first and the tablet's own haptic and reports follow.
    tw.StepSeconds(UI_TestCheck::kNextAfter + 0.1f);
    EXPECT_EQ(events,
              (std::vector<std::string>{"Haptic Success", "Sound ActionPerformed", "Sound TaskDone",
                                        "Haptic Success", "Tell Daughter", "Use TabletCheck Tablet"}));
    EXPECT_FALSE(tablet->isEnabled);

    // Checked: every tap now flips the lock screen, with the base empty-hand step and no report.
    struct Tap {
        bool screenOn;
    };
    for (Tap t : {Tap{true}, Tap{false}, Tap{true}}) {
        events.clear();
        tablet->Interact(nullptr);
        // A single entry means that the tap neither opened the panel again nor reported a use.
        EXPECT_EQ(events, (std::vector<std::string>{"Xp"}));
        EXPECT_EQ(tablet->_lockScreen->activeSelf(), t.screenOn);
    }
}

TEST_F(TabletAndLetterBoxTest, TheLetterBoxRefusesAFullHandAndTakesNothingFromIt) {
    eng::SceneObject* o = world().CreateObject("LetterBox", nullptr);
    o->SetActive(false);
    o->AddComponent<eng::BoxCollider>();
    auto* box = o->AddComponent<InteractableLetterBox>();
    box->hasIdleAction = true;
    box->lid = Point("Lid", {0.f, 1.2f, 0.f}, &o->transform());
    o->SetActive(true);
    auto* letter = MakeProp("Letter", ItemType::Letter, {0.f, 1.05f, 0.f});
    box->letter = letter;
    auto* mug = MakeProp("Mug", ItemType::Pacifier, {0.f, 1.5f, 0.5f});
    // The mug is made known through the hub's GetCurrentHeldItem, which returns `held`; Interact
    // itself is passed null.
    held = mug;
    tw.Step();
    events.clear();

    box->Interact(nullptr);
    // A full second gives a delayed lid movement or pick-up time to show itself before the checks.
    tw.StepSeconds(1.f);
    EXPECT_TRUE(events.empty()) << "no lock, no sound, no pick-up";
    EXPECT_EQ(held, mug);
    // The letter had no parent to begin with, so a null parent and an unchanged position together
    // show that it was not picked up.
    EXPECT_EQ(letter->transform().parent(), nullptr);
    EXPECT_EQ(letter->transform().position(), (eng::Vector3{0.f, 1.05f, 0.f}));
    EXPECT_EQ(box->lid->localEulerAngles(), (eng::Vector3{0.f}));
}

}  // namespace
}  // namespace game::test
