/*
 * Plays the arm's chore sequences on a test rig and checks the order of their events, their timing
 * and the state of the arm. The fixture's scene callbacks and the recorded game events land in one
 * shared list, so a test can compare the whole course of a chore as text. Time moves when a test
 * steps it, which ties new events to the step that brought them. Tests that loop over rows reuse
 * one rig and clear the list before the next chore.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "game/household/HouseholdInteractable.h"
#include "game/household/InteractableDiningTable.h"
#include "game/household/InteractableFloor.h"
#include "game/household/ToolHandSequence.h"
#include "tests/game/household/ToolChoreTestSupport.h"

namespace game::test {
namespace {

using Chore = ToolHandSequence::Chore;
using Events = std::vector<std::string>;

/// An object whose only job is to be the chore the sequence reports against.
class ProbeChore : public HouseholdInteractable {};

class ToolHandSequenceTest : public ToolChoreTest {
public:
    ToolHandSequenceTest() {
        MakeRig();
        eng::SceneObject* o = world().CreateObject("Chore", nullptr);
        o->transform().SetPosition({0.f, 0.8f, 2.f});
        chore = o->AddComponent<ProbeChore>();
        // This target is why a reported use reads "Use Sponge DiningTable" in the lists below,
        // whichever chore is played.
        chore->interactableType = InteractionTarget::DiningTable;
        // Both start as the same point. A test may clear look to take the target away, and lookAt
        // keeps the pointer so that it can be put back.
        look = lookAt = Point("LookAt", {0.f, 0.8f, 2.f});
    }

    // The manager sits on the rig's own object, so MakeRig has to run before this is called; the
    // constructor sees to that.
    PlayerReferenceManager& Refs() { return *rig->gameObject().GetComponent<PlayerReferenceManager>(); }

    /// Every part of the chore's side writes itself into the list.
    ToolChoreScene Scene() {
        // look is read when Scene() is called, so a test that clears or swaps it must do so first.
        // The callbacks hold this, which ties them to the fixture's lifetime.
        return {.lookTarget = look,
                .startEffects = [this] { Note("Start"); },
                .startParticles = [this] { Note("Particles"); },
                .objectEnd = [this] { Note("ObjectEnd"); },
                .reset = [this](IPickable&) { Note("Reset"); }};
    }

    ProbeChore* chore = nullptr;
    eng::Transform* look = nullptr;
    eng::Transform* lookAt = nullptr;
};

// One row per member: the length of its timeline, and what it does in what order once the hand is
// done. "(rig)" marks what happens while the arm is still on its IK target.
TEST_F(ToolHandSequenceTest, EachMemberRunsItsTimelineThenItsEndActionsInOrder) {
    struct Case {
        Chore chore;
        float seconds;
        Events start;  // before the timeline completes
        Events end;
    };
    // The use has no "(rig)" mark here: the arm is off its target by the time it is reported.
    // Painting has the same actions in the same order but still has the rig on at that point.
    const Events table{"Reset (rig)",  "ObjectEnd (rig)", "EmptyHand (rig)",
                       "Unlock (rig)", "ShowUI (rig)",    "Use Sponge DiningTable"};
    const Case cases[] = {
        {Chore::TableWipe,
         2.47f,
         {"HideUI", "Lock", "Sound TableScrub", "Start (rig)", "Particles (rig)"},
         table},
        {Chore::Painting,
         2.7f,
         {"HideUI", "Lock", "Sound TableScrub", "Start (rig)", "Particles (rig)"},
         {"Reset (rig)", "ObjectEnd (rig)", "EmptyHand (rig)", "Unlock (rig)", "ShowUI (rig)",
          "Use Sponge DiningTable (rig)"}},
        {Chore::Fire,
         3.95f,
         {"HideUI", "Lock", "Sound Spray", "Start (rig)", "Particles (rig)"},
         {"Unlock", "ShowUI", "Use Sponge DiningTable"}},
        {Chore::Sofa,
         3.95f,
         {"HideUI", "Lock", "Sound Spray", "Start (rig)", "Particles (rig)"},
         {"ObjectEnd (rig)", "Reset (rig)", "EmptyHand", "Unlock", "ShowUI", "Use Sponge DiningTable"}},
        {Chore::SmellySpot,
         3.95f,
         {"HideUI", "Lock", "Sound Spray", "Start (rig)", "Particles (rig)"},
         {"ObjectEnd (rig)", "Unlock", "ShowUI", "Use Sponge DiningTable"}},
        {Chore::FloorVacuum,
         3.15f,
         {"HideUI", "Lock", "Sound TableScrub", "Start (rig)", "Particles (rig)"},
         {"ObjectEnd (rig)", "Unlock (rig)", "ShowUI (rig)", "Use Sponge DiningTable (rig)"}},
        // The sound follows the hand onto the tool; the powder falls once the arm is in.
        {Chore::LaundryDetergent,
         1.07f,
         {"HideUI", "Lock", "Sound PowderShake (rig)", "Start (rig)", "Particles (rig)"},
         {"Reset (rig)", "EmptyHand (rig)", "Unlock (rig)", "ShowUI (rig)"}},
        {Chore::PlantDigging,
         2.35f,
         {"HideUI", "Lock", "Start (rig)", "Particles (rig)", "Sound Shovel (rig)"},
         {"Use Sponge DiningTable", "Unlock", "ShowUI", "ObjectEnd"}},
        {Chore::PlantSowing,
         1.66f,
         {"HideUI", "Lock", "Sound PowderShake", "Start (rig)", "Particles (rig)"},
         {"Reset (rig)", "ObjectEnd (rig)", "Use Sponge DiningTable (rig)", "EmptyHand", "Unlock", "ShowUI"}},
    };
    // A member added to the sequence without a row here fails at this count.
    ASSERT_EQ(std::size(cases), ToolHandSequence::Members().size());
    for (const Case& c : cases) {
        const ToolHandMember& member = ToolHandSequence::Member(c.chore);
        SCOPED_TRACE(member.name);
        auto* tool = MakeProp("Sponge", ItemType::Sponge, {0.3f, 1.2f, 0.5f});
        events.clear();
        // A leftover weight, as if an earlier blend had been cut short. Without it the check for 0
        // below could pass even if Play never set the weight.
        ik->weight = 0.6f;
        ASSERT_TRUE(ToolHandSequence::Play(member, *chore, *tool, Scene()));
        EXPECT_EQ(ik->weight, 0.f) << "every sequence blends in from 0";
        EXPECT_NEAR(member.TimelineSeconds(), c.seconds, 1e-4f);

        // The timeline ends with the first end action; one frame's slack either way.
        std::vector<std::string> startEvents;
        float elapsed = 0.f;
        // startEvents is the list as it stood before the latest step. The loop goes on until a
        // step brings something new, but ignores new entries until 0.05 s before the expected end.
        // For TableWipe at 2.47 s, events up to 2.42 s count as start events, and the first step
        // after that with a new entry ends the loop.
        while (events.size() == startEvents.size() || elapsed < c.seconds - 0.05f) {
            startEvents = events;
            tw.Step();
            elapsed += tw.frameSeconds;
            // If no end action comes, this stops the loop and the comparisons below report the
            // failure.
            if (elapsed > c.seconds + 0.1f) break;
        }
        EXPECT_NEAR(elapsed, c.seconds, 2.f * tw.frameSeconds);
        EXPECT_EQ(startEvents, c.start);
        // The scrub has an even number of legs: the hand is back at the reach position.
        const eng::Vector3 hand = ik->target->localPosition();
        EXPECT_NEAR(hand.x, member.p1.x, 1e-3f);
        EXPECT_NEAR(hand.z, member.p1.z, 1e-3f);
        // Whatever the last step added is the end list. It is compared before another step is
        // taken, so all the end actions have to arrive in the same frame.
        EXPECT_EQ(Events(events.begin() + static_cast<long>(startEvents.size()), events.end()), c.end);

        // Half a second outlasts the 0.35 s blend-out, so the rig must be off even for a member
        // that keeps it on while blending.
        tw.StepSeconds(0.5f);
        EXPECT_FALSE(rig->enabled()) << "every member lets go of the arm";
        EXPECT_NEAR(ik->weight, 0.f, 1e-4f);
    }
}

// The arm snaps back into its animation at once for most members; the painting lets it glide back.
TEST_F(ToolHandSequenceTest, RigSwitchesOffAtOnceOrWhenTheBlendOutEnds) {
    struct Case {
        Chore chore;
        bool rigOnDuringBlend;
    };
    for (const Case& c : {Case{Chore::TableWipe, false}, Case{Chore::Painting, true}}) {
        const ToolHandMember& member = ToolHandSequence::Member(c.chore);
        SCOPED_TRACE(member.name);
        auto* tool = MakeProp("Sponge", ItemType::Sponge, {0.3f, 1.2f, 0.5f});
        events.clear();
        ASSERT_TRUE(ToolHandSequence::Play(member, *chore, *tool, Scene()));
        // Unlock is among the end actions of both rows, so it marks the moment the blend-out
        // begins.
        ASSERT_GT(SecondsUntil("Unlock"), 0.f);
        EXPECT_GT(ik->weight, 0.8f) << "the weight blends out over the next 0.35 s";
        EXPECT_EQ(rig->enabled(), c.rigOnDuringBlend);
        // 0.2 s is inside the 0.35 s blend and the second step, at 0.4 s, is past it. The
        // painting's rig must therefore be on at the first check and off at the second.
        tw.StepSeconds(0.2f);
        EXPECT_EQ(rig->enabled(), c.rigOnDuringBlend);
        tw.StepSeconds(0.2f);
        EXPECT_FALSE(rig->enabled());
    }
}

// The look step turns the body and pitches the camera, as the player's own look does, so the view
// stays on the chore once the look has input again; the pivot (the head bob's) never turns.
TEST_F(ToolHandSequenceTest, LookStepTurnsTheBodyAndPitchesTheCameraOntoTheChore) {
    auto* tool = MakeProp("Sponge", ItemType::Sponge, {0.3f, 1.2f, 0.5f});
    // Moved to the side and lower than the default point, so that turning alone or pitching alone
    // would not bring the view onto it.
    look->SetPosition({1.5f, 0.5f, 2.f});
    ASSERT_TRUE(ToolHandSequence::Play(ToolHandSequence::Member(Chore::TableWipe), *chore, *tool, Scene()));
    tw.StepSeconds(0.3f);
    // Taken once and compared again after Unlock, so a view that drifts during the scrub or
    // springs back at its end is caught.
    const eng::Vector3 toLook = glm::normalize(look->position() - camera->transform().position());
    EXPECT_NEAR(glm::dot(camera->transform().forward(), toLook), 1.f, 1e-3f) << "the view is on the table";
    // For a unit quaternion w is the cosine of half the angle, so 1 means no rotation. The sign is
    // dropped because q and -q are the same rotation.
    EXPECT_NEAR(std::abs(pivot->localRotation().w), 1.f, 1e-4f) << "the pivot stays level";
    EXPECT_NEAR(camera->transform().localEulerAngles().y, 0.f, 1e-2f) << "the camera only pitches";
    ASSERT_GT(SecondsUntil("Unlock"), 0.f);
    EXPECT_NEAR(glm::dot(camera->transform().forward(), toLook), 1.f, 1e-3f) << "and stays there";
}

TEST_F(ToolHandSequenceTest, WateringFollowsTheRigTargetAndLetsGoAfterThreeAndAHalfSeconds) {
    auto* can = MakeProp("Can", ItemType::FilledWaterCan, {0.3f, 1.2f, 0.5f});
    ASSERT_TRUE(ToolHandSequence::PlayWatering(
        *chore, *can, nullptr, [this] { Note("Reached"); }, [this] { Note("Finished"); }));
    // Half a second here and about 3 s until "Finished" make up the 3.5 s of the whole pour.
    tw.StepSeconds(0.5f);
    EXPECT_NEAR(glm::distance(ik->target->position(), watering->position()), 0.f, 1e-4f);
    EXPECT_NEAR(SecondsUntil("Finished"), 3.f, 0.05f);
    // Watering reports its use while the hand is on the target and before the "Reached" callback,
    // where the table's rows report theirs among the end actions.
    EXPECT_EQ(events, (Events{"HideUI", "Lock", "Use FilledWaterCan DiningTable (rig)",
                              "Sound WaterSplash (rig)", "Reached (rig)", "Unlock", "ShowUI", "Finished"}));
}

// A chore that would need a reference it lacks does not start: nothing locks, nothing moves, and the
// log names what is missing.
TEST_F(ToolHandSequenceTest, MissingReferenceRefusesTheChoreBeforeAnythingMoves) {
    // breakIt takes one reference away and run tries the chore, returning true if it started. The
    // fixture is passed in, so the lambdas need no capture.
    struct Case {
        const char* what;
        std::function<void(ToolHandSequenceTest&)> breakIt;
        std::function<bool(ToolHandSequenceTest&, IPickable&)> run;
        ItemType tool = ItemType::Sponge;
    };
    const Case cases[] = {
        {"no rig", [](ToolHandSequenceTest& t) { t.Refs().playerRigBuilder = nullptr; },
         [](ToolHandSequenceTest& t, IPickable& p) {
             return ToolHandSequence::Play(ToolHandSequence::Member(Chore::Fire), *t.chore, p, t.Scene());
         }},
        {"no look target", [](ToolHandSequenceTest& t) { t.look = nullptr; },
         [](ToolHandSequenceTest& t, IPickable& p) {
             return ToolHandSequence::Play(ToolHandSequence::Member(Chore::TableWipe), *t.chore, p,
                                           t.Scene());
         }},
        {"no watering target", [](ToolHandSequenceTest& t) { t.Refs().wateringIkTarget = nullptr; },
         [](ToolHandSequenceTest& t, IPickable& p) {
             return ToolHandSequence::PlayWatering(*t.chore, p, nullptr, {}, {});
         }},
        {"table without its dirt", [](ToolHandSequenceTest&) {},
         [](ToolHandSequenceTest& t, IPickable& p) {
             // This table gets a look target and nothing else, so the refusal has to come from the
             // table's own references while the rig is complete.
             eng::SceneObject* o = t.world().CreateObject("Table", nullptr);
             auto* table = o->AddComponent<InteractableDiningTable>();
             table->targetLookAt = t.look;
             table->InteractionAction(&p);
             // The action's outcome is read from the event list: a single entry means that the
             // chore began.
             return !t.events.empty();
         }},
        // The cleaner's working pose would move it before the hand finds no rig.
        {"vacuuming with no rig", [](ToolHandSequenceTest& t) { t.Refs().playerRigBuilder = nullptr; },
         [](ToolHandSequenceTest& t, IPickable& p) {
             eng::SceneObject* o = t.world().CreateObject("Floor", nullptr);
             auto* floor = o->AddComponent<InteractableFloor>();
             floor->cleanParticle = o->AddComponent<eng::ParticleSystem>();
             // One particle system serves both fields. The floor's references are filled in so
             // that the missing rig is what stops the chore.
             floor->sparkle = floor->cleanParticle;
             floor->dirt = o->AddComponent<eng::MeshRenderer>();
             // Well away from the tool's place, so a tool moved to its working pose would fail the
             // position check below.
             floor->cleaningPos = t.Point("CleaningPos", {2.f, 0.5f, 2.f}, &o->transform());
             floor->InteractionAction(&p);
             return !t.events.empty();
         },
         ItemType::VaccumCleaner},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto* tool = MakeProp("Tool", c.tool, {0.3f, 1.2f, 0.5f});
        const eng::Vector3 toolAt = tool->transform().position();
        events.clear();
        c.breakIt(*this);
        // Cleared after the reference is broken, so the message found later belongs to this row.
        tw.log().Clear();
        EXPECT_FALSE(c.run(*this, *tool));
        // The reference stays missing for a full second, so a chore that starts late or moves the
        // tool on a later frame is caught too.
        tw.StepSeconds(1.f);
        // The message is built only when the check fails, and then the list has an entry, so
        // front() is never called on an empty list.
        EXPECT_TRUE(events.empty()) << events.front();
        EXPECT_FALSE(rig->enabled());
        EXPECT_EQ(tool->transform().position(), toolAt);
        EXPECT_TRUE(tw.log().Saw("is not set; the chore does not start"));
        // Restores all three references whichever one the row broke, since the rows share the
        // fixture.
        Refs().playerRigBuilder = rig;
        Refs().wateringIkTarget = watering;
        look = lookAt;
    }
}

}  // namespace
}  // namespace game::test
