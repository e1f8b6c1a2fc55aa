/*
 * Builds one door with its surroundings, then moves bodies or calls the door and steps the world
 * to see what follows. The doorway volume counts the people inside it, and that count holds back
 * the automatic close. The side sensor sets which way the door opens for whoever stands there, and
 * opens it itself for a character. A swing ends within 0.6 s, so the tests step that long before
 * they read a final angle.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "engine/physics/CharacterController.h"
#include "engine/scene/AssetPaths.h"
#include "engine/scene/Resources.h"
#include "engine/ui/Text.h"
#include "game/framework/Toast.h"
#include "game/interaction/AI_DoorInteractionHelper.h"
#include "game/interaction/DoorCloser.h"
#include "game/interaction/Interactable_DoubleDoor.h"
#include "game/interaction/Interactable_SingleDoor.h"
#include "tests/game/interaction/InteractionTestSupport.h"

namespace game::test {
namespace {

/// One door at the origin in a wall along X: its doorway volume, a side sensor to the south (-Z), the
/// player's body to the south and a character's body far away.
class DoorTest : public InteractionTest {
public:
    // The base constructor has already registered the types and loaded the layers, which the layer
    // lookup for the character needs.
    DoorTest() {
        eng::Assets::SetRoot(HOMEDAY_ASSETS_DIR);
        eng::Resources::Clear();
        player = MakePlayer({0.f, 0.f, -6.f});
        player->gameObject().AddComponent<eng::CharacterController>()->height = 1.8f;

        eng::SceneObject* leaf = world().CreateObject("Leaf");
        // Inactive until its collider and closer are assigned, so the door wakes up with both.
        leaf->SetActive(false);
        auto* box = leaf->AddComponent<eng::BoxCollider>();
        // The box runs from x = 0 to 1.2, which puts the hinge edge at the object's origin:
        // turning the object swings the leaf about that edge.
        box->center = {0.6f, 1.2f, 0.f};
        box->size = {1.2f, 2.4f, 0.06f};
        door = leaf->AddComponent<Interactable_SingleDoor>();
        door->_collider = box;

        eng::SceneObject* doorway = world().CreateObject("Doorway");
        doorway->transform().SetPosition({0.6f, 1.2f, 0.f});
        auto* volume = doorway->AddComponent<eng::BoxCollider>();
        volume->isTrigger = true;
        // Reaches from z = -1.3 to 1.3, so it covers the space that the 1.2 wide leaf sweeps on
        // either side of the wall.
        volume->size = {1.2f, 2.4f, 2.6f};
        closer = doorway->AddComponent<DoorCloser>();
        door->closer = closer;
        leaf->SetActive(true);

        eng::SceneObject* side = world().CreateObject("SideSouth");
        side->transform().SetPosition({0.6f, 1.2f, -2.5f});
        auto* sensor = side->AddComponent<eng::BoxCollider>();
        sensor->isTrigger = true;
        // Covers z = -3.3 to -1.7. The doorway volume ends at -1.3, so the two do not overlap.
        sensor->size = {1.6f, 2.4f, 1.6f};
        helper = side->AddComponent<AI_DoorInteractionHelper>();
        helper->_door = door;
        helper->_openToVector = {0.f, -90.f, 0.f};

        character = world().CreateObject("Dad");
        character->SetLayer(eng::Layers::NameToLayer("Character"));
        character->transform().SetPosition({0.6f, 1.f, -20.f});
        character->AddComponent<eng::CapsuleCollider>();
        // Kinematic, so gravity does not pull the body away from where a test puts it.
        character->AddComponent<eng::Rigidbody>()->isKinematic = true;
        tw.Step(2);
    }

    float Yaw() const { return YawOf(*door); }
    // In -180..180, so a door open the other way reads -90.
    static float YawOf(const Interactable_SingleDoor& d) {
        const float y = d.transform().localEulerAngles().y;
        // A yaw of 270 becomes 270 - 360 = -90.
        return y > 180.f ? y - 360.f : y;
    }
    // Steps twice after the move, so that the trigger events it causes have arrived when a test
    // reads the door or the count.
    void PutPlayer(eng::Vector3 at) {
        player->SetPosition(at);
        tw.Step(2);
    }
    void PutCharacter(eng::Vector3 at) {
        character->transform().SetPosition(at);
        tw.Step(2);
    }
    // Gives an empty string when there is no toast or it has no text, so a missing toast fails the
    // comparison instead of crashing the test.
    static std::string ToastText() {
        Toast* t = Toast::current();
        return t && t->toast_Text ? t->toast_Text->text() : "";
    }

    eng::Transform* player = nullptr;
    Interactable_SingleDoor* door = nullptr;
    DoorCloser* closer = nullptr;
    AI_DoorInteractionHelper* helper = nullptr;
    eng::SceneObject* character = nullptr;
    static constexpr eng::Vector3 kInDoorway{0.6f, 0.f, 0.f};
    static constexpr eng::Vector3 kFarSouth{0.6f, 0.f, -8.f};
    static constexpr eng::Vector3 kAtSouthSide{0.6f, 1.f, -2.5f};
};

TEST_F(DoorTest, PlayerInteract_TogglesWithPromptSoundAndHapticAndSwingsWithItsColliderOff) {
    Recorder<SoundEffect, float> sounds;
    Recorder<GameHaptic> haptics;
    sounds.Listen(EventManager::Sounds::PlaySoundOneShotEnum);
    haptics.Listen(EventManager::Haptics::PlayHaptic);
    auto* collider = door->_collider.Get();

    EXPECT_EQ(door->Name(), "Open");
    EXPECT_TRUE(door->CanInteract(nullptr)) << "an empty hand opens a door";
    door->Interact(nullptr);
    EXPECT_TRUE(door->isOpen);
    EXPECT_EQ(door->Name(), "Close");
    EXPECT_FALSE(collider->enabled()) << "the leaf passes through bodies while it swings";
    tw.StepSeconds(0.6f);
    EXPECT_NEAR(Yaw(), 90.f, 0.5f);
    EXPECT_TRUE(collider->enabled());

    door->Interact(nullptr);
    EXPECT_FALSE(door->isOpen);
    tw.StepSeconds(0.6f);
    EXPECT_NEAR(Yaw(), 0.f, 0.5f);
    ASSERT_EQ(sounds.calls.size(), 2u);
    EXPECT_EQ(sounds.calls[0], std::make_tuple(SoundEffect::DoorOpen, 0.7f));
    EXPECT_EQ(sounds.calls[1], std::make_tuple(SoundEffect::DoorClose, 0.7f));
    EXPECT_EQ(haptics.calls.size(), 2u);
    EXPECT_EQ(std::get<0>(haptics.calls[0]), GameHaptic::MediumImpact);
}

// The limits of 20 and 70 degrees only make sure that the door is clearly under way, without tying
// the test to the exact curve of the swing.
TEST_F(DoorTest, InteractDuringTheSwing_ReversesFromTheCurrentAngle) {
    door->Interact(nullptr);
    tw.StepSeconds(0.25f);
    const float halfway = Yaw();
    EXPECT_GT(halfway, 20.f);
    EXPECT_LT(halfway, 70.f);
    door->Interact(nullptr);
    // Tracks the largest angle over the 40 steps. If the first swing went on beside the second
    // one, this would climb past the halfway angle even though the door ended shut.
    float widest = halfway;
    for (int i = 0; i < 40; ++i) {
        tw.Step();
        widest = std::max(widest, Yaw());
    }
    EXPECT_NEAR(widest, halfway, 1.f) << "never carried on to the open angle";
    EXPECT_NEAR(Yaw(), 0.f, 0.5f);
    // The first swing was cut short, so it is the second that has to turn the collider back on.
    EXPECT_TRUE(door->_collider->enabled());
}

TEST_F(DoorTest, Refusals_ShowTheirToastAndLeaveTheDoorShut) {
    struct Case {
        const char* name;
        std::function<void(DoorTest&)> setup;
        const char* toast;
    };
    const Case cases[] = {
        {"locked", [](DoorTest& t) { t.door->Lock(); }, "Area Locked"},
        {"tutorial not done",
         [](DoorTest& t) {
             // The owner is the same object as this in the loop below, so the detach there finds
             // it.
             EventManager::TutorialOnboarding::IsTutorialCompleted.Attach(&t, [] { return false; });
         },
         "Go to Science Class"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Undoes the previous case, so that each one has a single reason to refuse: the door is
        // unlocked again and the tutorial gives no answer.
        door->isUnlocked = true;
        EventManager::TutorialOnboarding::IsTutorialCompleted.DetachOwner(this);
        c.setup(*this);
        door->Interact(nullptr);
        EXPECT_FALSE(door->isOpen);
        EXPECT_EQ(ToastText(), c.toast);
        // Waits for a whole swing, since a door that had wrongly begun to move would still be near
        // 0 right after the call.
        tw.StepSeconds(0.6f);
        EXPECT_NEAR(Yaw(), 0.f, 0.5f);
    }
}

TEST_F(DoorTest, AutomaticClose_WaitsForAnEmptyDoorway) {
    door->Interact(nullptr);
    PutPlayer(kInDoorway);
    EXPECT_EQ(closer->peopleCount, 1);
    // Seven seconds take in the checks at 3 s and 6 s, and both must find the doorway occupied and
    // leave the door open.
    tw.StepSeconds(7.f);
    EXPECT_TRUE(door->isOpen) << "nobody is shut in by the door";
    PutPlayer(kFarSouth);
    EXPECT_EQ(closer->peopleCount, 0);
    tw.StepSeconds(3.f);
    EXPECT_FALSE(door->isOpen) << "closed at the next 3 s check";
    // Once the door has closed, its timer must be over too, or it would act on the next opening.
    EXPECT_FALSE(door->IsAutoCloseRunning());
}

// None of these bodies walks out of the volume. If the count kept them, it would stay at 1 and the
// door would never close by itself again.
TEST_F(DoorTest, ABodyThatGoesAwayInsideTheDoorway_LetsTheDoorClose) {
    struct Case {
        const char* name;
        std::function<void(DoorTest&)> leave;
    };
    const Case cases[] = {
        {"deactivated", [](DoorTest& t) { t.character->SetActive(false); }},
        {"collider disabled",
         [](DoorTest& t) { t.character->GetComponent<eng::Collider>()->SetEnabled(false); }},
        {"destroyed", [](DoorTest& t) { t.world().Destroy(t.character); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new character for each case, because the one before was left inactive, without a
        // working collider or destroyed.
        character = world().CreateObject("Dad");
        character->SetLayer(eng::Layers::NameToLayer("Character"));
        character->AddComponent<eng::CapsuleCollider>();
        character->AddComponent<eng::Rigidbody>()->isKinematic = true;
        PutCharacter({0.6f, 1.f, 0.f});
        // Opening towards a given target starts the timed close, unlike the Open() without
        // arguments that scripts use.
        door->Open(door->targetVectorOpen);
        EXPECT_EQ(closer->peopleCount, 1);
        c.leave(*this);
        tw.Step(2);
        EXPECT_EQ(closer->peopleCount, 0);
        // Just past the check at 3 s. The wait after it lets the closing swing end before the next
        // case opens the door.
        tw.StepSeconds(3.1f);
        EXPECT_FALSE(door->isOpen);
        tw.StepSeconds(0.6f);
    }
    EXPECT_GE(closer->peopleCount, 0);
}

// The crate has a collider and a body but is neither the player nor on the Character layer, so
// entering the volume alone must not count.
TEST_F(DoorTest, DoorwayCount_IgnoresOtherBodiesAndRepeatedOrUnmatchedEvents) {
    eng::SceneObject* crate = world().CreateObject("Crate");
    crate->AddComponent<eng::BoxCollider>();
    crate->AddComponent<eng::Rigidbody>()->isKinematic = true;
    crate->transform().SetPosition({0.6f, 1.f, 0.f});
    tw.Step(2);
    EXPECT_EQ(closer->peopleCount, 0) << "a prop is nobody";

    // Hooks called out of step with the physics, as a body moved between steps can cause.
    auto* playerBody = player->gameObject().GetComponent<eng::Collider>();
    eng::Behaviour::Hooks::TriggerExit(*closer, *playerBody);
    EXPECT_EQ(closer->peopleCount, 0) << "never below 0";
    eng::Behaviour::Hooks::TriggerEnter(*closer, *playerBody);
    eng::Behaviour::Hooks::TriggerEnter(*closer, *playerBody);
    EXPECT_EQ(closer->peopleCount, 1) << "one body counts once";
    // Two enters of the same body are undone by one exit. If each enter were counted, the doorway
    // would seem occupied for good.
    eng::Behaviour::Hooks::TriggerExit(*closer, *playerBody);
    EXPECT_TRUE(closer->SafeToClose());
}

TEST_F(DoorTest, SideSensors_TurnTheDoorAwayFromThePlayerAndOpenForCharacters) {
    // Inside the side sensor but short of the doorway volume. For the player the sensor only
    // changes the direction, to the -90 set as its _openToVector.
    PutPlayer({0.6f, 0.f, -2.5f});
    EXPECT_FALSE(door->isOpen) << "the player's own interact opens it";
    EXPECT_EQ(door->targetVectorOpen, (eng::Vector3{0.f, -90.f, 0.f}));
    door->Interact(nullptr);
    tw.StepSeconds(0.6f);
    EXPECT_NEAR(Yaw(), -90.f, 0.5f);
    // Shuts the door and takes the player away, so that the opening below can only come from the
    // character.
    door->Interact(nullptr);
    PutPlayer(kFarSouth);
    tw.StepSeconds(0.6f);

    // A character walking in opens it the same way, and it closes after them.
    door->targetVectorOpen = {0.f, 90.f, 0.f};
    PutCharacter(kAtSouthSide);
    EXPECT_TRUE(door->isOpen);
    tw.StepSeconds(0.6f);
    // The target was put back to 90 before the character came, so -90 shows that the sensor set it
    // again.
    EXPECT_NEAR(Yaw(), -90.f, 0.5f);
    PutCharacter({0.6f, 1.f, -20.f});
    tw.StepSeconds(3.f);
    EXPECT_FALSE(door->isOpen);

    // Not when the sensor is off for characters, nor when the door is locked.
    for (bool locked : {false, true}) {
        // One flag drives both cases. On the first pass the sensor is off and the door unlocked;
        // on the second the sensor is on again and the lock alone must keep the door shut.
        helper->aiCanInteract = locked;
        if (locked) door->Lock();
        PutCharacter(kAtSouthSide);
        EXPECT_FALSE(door->isOpen) << (locked ? "locked" : "sensor off");
        PutCharacter({0.6f, 1.f, -20.f});
    }
}

// With this answer the player's own interact is refused, yet a character gets through. Ten seconds
// would cover three of the 3 s checks, so the door stays open because no automatic close happens
// before the tutorial is done.
TEST_F(DoorTest, BeforeTheTutorial_ACharacterStillOpensTheDoorButItStaysOpen) {
    EventManager::TutorialOnboarding::IsTutorialCompleted.Attach(this, [] { return false; });
    PutCharacter(kAtSouthSide);
    EXPECT_TRUE(door->isOpen);
    PutCharacter({0.6f, 1.f, -20.f});
    tw.StepSeconds(10.f);
    EXPECT_TRUE(door->isOpen);
}

TEST_F(DoorTest, ScriptedOpenAndLock_NeverCloseByThemselves) {
    // Without a target the door opens and no timed close follows, even though the doorway is
    // empty.
    door->Open();
    tw.StepSeconds(10.f);
    EXPECT_TRUE(door->isOpen) << "a scripted opening stays";
    door->Close();
    tw.StepSeconds(0.6f);

    door->Interact(nullptr);
    // The interact has started the timed close. Locking stops it, which leaves the door locked in
    // its open position.
    door->Lock();
    EXPECT_FALSE(door->IsAutoCloseRunning());
    tw.StepSeconds(10.f);
    EXPECT_TRUE(door->isOpen);
    door->Interact(nullptr);
    EXPECT_TRUE(door->isOpen) << "the player is refused";
    door->Close();
    EXPECT_FALSE(door->isOpen) << "scripted calls still work on a locked door";
}

TEST_F(DoorTest, DoubleDoor_TogglesEveryLeafWithoutTheTutorialCheck) {
    // This leaf is given neither a collider nor a closer, so the toggle has to work without them.
    eng::SceneObject* o = world().CreateObject("SecondLeaf");
    auto* second = o->AddComponent<Interactable_SingleDoor>();
    second->targetVectorOpen = {0.f, -90.f, 0.f};
    auto* both = world().CreateObject("Doors")->AddComponent<Interactable_DoubleDoor>();
    both->interactableDoors = {door, second};
    // The same answer makes a single door refuse the player, so both leaves opening shows that the
    // double door does not ask.
    EventManager::TutorialOnboarding::IsTutorialCompleted.Attach(this, [] { return false; });
    both->Interact(nullptr);
    EXPECT_TRUE(door->isOpen);
    EXPECT_TRUE(second->isOpen);
    tw.StepSeconds(0.6f);
    EXPECT_NEAR(YawOf(*second), -90.f, 0.5f);
    both->Interact(nullptr);
    EXPECT_FALSE(door->isOpen);
    EXPECT_FALSE(second->isOpen);
}

}  // namespace
}  // namespace game::test
