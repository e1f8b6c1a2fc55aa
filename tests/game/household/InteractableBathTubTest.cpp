/*
 * Plays the bath through from laying the baby in to taking it out, with and without a task for the
 * sponge. Laying the baby in shows the water, and after about two seconds of rising the player is
 * unlocked; the baby can then be taken unless a bath task still waits for the sponge. The sponge
 * starts a scrub on the baby's side, which the tub's shower follows before the player is released.
 * One tub, baby and sponge serve all cases of a test, so each case puts back what it used.
 */
#include <gtest/gtest.h>

#include "engine/render/ParticleSystem.h"
#include "engine/time/Time.h"
#include "game/household/InteractableBathTub.h"
#include "tests/game/household/BabyCareTestSupport.h"

namespace game::test {
namespace {

class InteractableBathTubTest : public BabyCareTest {
public:
    InteractableBathTubTest() {
        eng::SceneObject* o = world().CreateObject("BathTub", nullptr);
        // The tub is activated at the end of the constructor, once its drop point, water, shower
        // and sponge are assigned.
        o->SetActive(false);
        o->transform().SetPosition({0.f, 0.f, 2.f});
        tubCollider = o->AddComponent<eng::BoxCollider>();
        tub = o->AddComponent<InteractableBathTub>();
        tub->interactableType = InteractionTarget::BathTub;
        // Both kinds go through the same Interact call: the baby is laid in, and the sponge starts
        // the scrub.
        tub->requiredItems = {ItemType::Baby, ItemType::BabySponge};
        tub->babyDropPoint = Point("BabyPlace", {0.f, 0.6f, 2.f}, &o->transform());
        tub->babyScale = eng::Vector3{0.3f};
        water = world().CreateObject("Water", &o->transform());
        // Hidden at first, so that its active state later tells whether the tub has been filled or
        // drained.
        water->SetActive(false);
        tub->tubFills = {{water, {0.f, 0.5f, 0.f}, {2.f, 0.04f, 1.f}, {0.f, 0.3f, 0.f}, {2.f, 0.01f, 1.f}}};
        eng::SceneObject* shower = world().CreateObject("Shower", &o->transform());
        tub->shower = shower->AddComponent<eng::ParticleSystem>();
        // Keeps the shower from running by itself when the tub is activated.
        tub->shower->playOnAwake = false;
        sponge = MakeProp(std::string("BabySponge"), ItemType::BabySponge, {1.f, 0.5f, 2.f});
        tub->sponge = sponge;
        o->SetActive(true);
    }

    void LayBabyIn() {
        PickUpBaby();
        tub->Interact(baby);
    }

    /// The sponge from its place into the hand and onto the tub.
    void UseSponge() {
        sponge->OnPickUp(*hand);
        tub->Interact(sponge);
    }

    InteractableBathTub* tub = nullptr;
    eng::BoxCollider* tubCollider = nullptr;
    eng::SceneObject* water = nullptr;
    GenericBasePickable* sponge = nullptr;
};

TEST_F(InteractableBathTubTest, TheBabyIsFreeOnceTheWaterIsInUnlessABathTaskWaitsForTheSponge) {
    EXPECT_FALSE(babySide->CanInteract(sponge)) << "the baby takes nothing from the hand";
    struct Case {
        const char* what;
        bool bathTask;
        bool babyIn;
        bool useSponge;
        bool freeWhenFilled;
        bool freeAtTheEnd;
        bool scrubbed;
    };
    // The flags follow the struct: three inputs (bathTask, babyIn, useSponge), then three
    // expectations (freeWhenFilled, freeAtTheEnd, scrubbed). In the last case the two free flags
    // are not read, because those checks run only with the baby in the tub.
    const Case cases[] = {
        {"no bath task: free once filled", false, true, false, true, true, false},
        {"bath task: held until the sponge and the shower", true, true, true, false, true, true},
        {"bath task without the sponge: stays held", true, true, false, false, false, false},
        {"sponge on an empty tub: only leaves the hand", false, false, true, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The log belongs to the fixture, so entries of the previous case would satisfy the checks
        // below if they stayed.
        events.clear();
        if (c.bathTask)
            EventManager::Tasks::OnTaskActivated.Raise(
                MakeTask(ItemType::BabySponge, InteractionTarget::Baby));
        if (c.babyIn) {
            LayBabyIn();
            EXPECT_EQ(baby->transform().parent(), tub->babyDropPoint.Get());
            EXPECT_EQ(baby->transform().localScale(), eng::Vector3{0.3f});
            EXPECT_TRUE(Saw("Use Baby BathTub")) << "the laying in counts at once";
            EXPECT_TRUE(water->activeSelf());
            // The two waits, 1.9 s and then 0.2 s, bracket the end of the filling between 1.9 s
            // and 2.1 s. Unlock is expected even when the baby stays held, as the player must be
            // able to fetch the sponge.
            tw.StepSeconds(1.9f);
            EXPECT_FALSE(BabyPickable()) << "not while the water rises";
            EXPECT_FALSE(Saw("Unlock"));
            tw.StepSeconds(0.2f);
            EXPECT_TRUE(Saw("Unlock"));
            EXPECT_EQ(BabyPickable(), c.freeWhenFilled);
        }
        if (c.useSponge) {
            // Removes the Unlock logged by the filling, so the one checked after the scrub has to
            // come from the bath itself.
            events.clear();
            UseSponge();
            // Long enough for the scrub and the shower together, 2.55 s + 4 s = 6.55 s.
            tw.StepSeconds(7.f);
            EXPECT_FALSE(sponge->gameObject().activeSelf()) << "used up";
            EXPECT_TRUE(Saw("EmptyHand"));
        }
        // Checked in every case, so it also proves that a sponge on an empty tub is not counted as
        // a use on the baby.
        EXPECT_EQ(Saw("Use BabySponge Baby"), c.scrubbed);
        if (c.babyIn) {
            EXPECT_EQ(BabyPickable(), c.freeAtTheEnd);
        }
        if (c.scrubbed) {
            EXPECT_TRUE(Saw("Unlock"));
            EXPECT_FALSE(tub->isTaskActive);
            EXPECT_FALSE(rig->enabled());
        }

        // Taken out, the water drains and the tub can be aimed at again.
        if (c.babyIn) {
            // Switched off by hand, so the later check proves that taking the baby out switches it
            // on rather than leaving it as it was.
            tubCollider->SetEnabled(false);
            PickUpBaby();
            EXPECT_EQ(tub->ContainedBaby(), nullptr);
            EXPECT_TRUE(tubCollider->enabled());
            tw.StepSeconds(2.1f);
            EXPECT_FALSE(water->activeSelf());
        }
        // The next baby laid in finds the sponge back at its place.
        tub->isTaskActive = false;
        sponge->ResetObject();
    }
}

TEST_F(InteractableBathTubTest, TheBathTaskHoldsTheBabyOnlyUntilItsOwnTaskIsOver) {
    struct Case {
        const char* what;
        bool ownTaskCompletes;
        bool otherTaskCompletes;
        bool held;
    };
    const Case cases[] = {
        {"its task still on", false, false, true},
        {"another task completes", false, true, true},
        {"its task completed without the sponge", true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Kept in a variable because completion is matched by the task object. The other task
        // raised below has the same item and target and must still not release the baby.
        auto bath = MakeTask(ItemType::BabySponge, InteractionTarget::Baby);
        EventManager::Tasks::OnTaskActivated.Raise(bath);
        // A task that is no bath leaves the flag as it is.
        EventManager::Tasks::OnTaskActivated.Raise(MakeTask(ItemType::Baby, InteractionTarget::BabyBed));
        EXPECT_TRUE(tub->isTaskActive);
        if (c.otherTaskCompletes)
            EventManager::Tasks::OnTaskCompleted.Raise(
                MakeTask(ItemType::BabySponge, InteractionTarget::Baby));
        if (c.ownTaskCompletes) EventManager::Tasks::OnTaskCompleted.Raise(bath);
        // The baby goes in after the completions, so the flag's state at this point decides
        // whether the filling frees it. The 2.5 s wait is past the end of the filling.
        LayBabyIn();
        tw.StepSeconds(2.5f);
        EXPECT_EQ(!BabyPickable(), c.held);
        PickUpBaby();
        // Ends the task if the case left it running, so that the next case starts without it; in
        // the last case it is a mere repeat.
        EventManager::Tasks::OnTaskCompleted.Raise(bath);
    }
}

TEST_F(InteractableBathTubTest, TheScrubHandsThePlayerBackWhenNoTubIsLeftToDoIt) {
    struct Case {
        const char* what;
        bool tubListens;
        // Seconds from using the sponge to the Unlock event.
        float lockedFor;
    };
    // The scrub takes the look (1 s), the reach (0.35 s) and ten shakes of 0.12 s; the tub's shower 4 s more.
    const Case cases[] = {
        {"the tub's shower ends it", true, 2.55f + InteractableBathTub::kShowerSeconds},
        {"the tub went away meanwhile", false, 2.55f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EventManager::Tasks::OnTaskActivated.Raise(MakeTask(ItemType::BabySponge, InteractionTarget::Baby));
        LayBabyIn();
        tw.StepSeconds(2.5f);
        // The filling has already logged an Unlock, which must not be taken for the one being
        // timed.
        events.clear();
        UseSponge();
        // The tub goes away after the scrub has begun, so the release has to come from the baby's
        // side at 2.55 s instead of from the shower at 6.55 s.
        if (!c.tubListens) tub->gameObject().SetActive(false);
        const float unlockedAfter = SecondsUntil("Unlock", 10.f);
        EXPECT_NEAR(unlockedAfter, c.lockedFor, 0.1f);
        EXPECT_TRUE(Saw("Use BabySponge Baby"));
        // The tub returns before the baby is taken out, as the next case lays the baby in the same
        // tub again.
        tub->gameObject().SetActive(true);
        tw.StepSeconds(5.f);
        PickUpBaby();
        sponge->ResetObject();
    }
}

TEST_F(InteractableBathTubTest, ScrubbingBabyWithoutATubHandsThePlayerBack) {
    tub->gameObject().SetActive(false);
    sponge->OnPickUp(*hand);
    // Calls the baby's side directly with the tub inactive from the start. The scrub must
    // therefore lock, report, use up the sponge and unlock without any help from the tub.
    babySide->SpongeInteraction(*sponge);
    EXPECT_TRUE(Saw("Lock"));
    EXPECT_NEAR(SecondsUntil("Unlock", 10.f), 2.55f, 0.1f);
    EXPECT_TRUE(Saw("Use BabySponge Baby"));
    EXPECT_FALSE(sponge->gameObject().activeSelf());
    EXPECT_FALSE(rig->enabled());
    // Ten legs, an even count: the hand is back at the reach pose as the weight fades.
    EXPECT_NEAR(glm::length(ik->target->localPosition() - eng::Vector3{0.15f, 0.3f, 1.6f}), 0.f, 1e-3f);
}

}  // namespace
}  // namespace game::test
