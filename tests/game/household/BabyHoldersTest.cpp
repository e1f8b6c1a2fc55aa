/*
 * Checks how the changing station, cot, stroller, rocking horse and chair take in the baby and let
 * it go again. A baby comes in either from the hand through Interact or at the day start through
 * SetPosition, and leaves when PickUpBaby is called. The rule behind most checks is that the
 * holder's collider is off while the baby is in it and comes back on at the pick-up. The looping
 * tests share one baby and one world, so a round ends by discarding its holder before the next is
 * built.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>

#include "game/household/InteractableBabyChair.h"
#include "game/household/InteractableChangingStation.h"
#include "game/household/InteractableCrib.h"
#include "game/household/InteractableHorse.h"
#include "game/household/InteractableStroller.h"
#include "tests/game/household/BabyCareTestSupport.h"

namespace game::test {
namespace {

// Adds to the carried baby a way to build holders of different types and to choose what the
// tutorial question answers.
class BabyHoldersTest : public BabyCareTest {
public:
    // The answer is attached to a static event with this fixture as owner, so it has to go before
    // the fixture does. Tests that never attached one pass through here too.
    ~BabyHoldersTest() override { EventManager::TutorialOnboarding::IsTutorialCompleted.DetachOwner(this); }

    /// A holder with its own collider and a drop point, active.
    template <class T>
    T* MakeHolder(InteractionTarget target) {
        eng::SceneObject* o = world().CreateObject("Holder", nullptr);
        // Stays inactive until target, items and drop point are set, so the holder never becomes
        // active half configured.
        o->SetActive(false);
        o->transform().SetPosition({1.f, 0.f, 2.f});
        o->AddComponent<eng::BoxCollider>();
        T* h = o->AddComponent<T>();
        h->interactableType = target;
        h->requiredItems = {ItemType::Baby};
        h->babyDropPoint = Point("BabyPlace", {1.f, 0.8f, 2.f}, &o->transform());
        // Not every holder type has a babyScale. The requires check drops the assignment at
        // compile time for those without one; 0.3 matches the scale the fixture gives the baby.
        if constexpr (requires { h->babyScale; }) h->babyScale = eng::Vector3{0.3f};
        o->SetActive(true);
        return h;
    }

    /// Out of the way for the next case, with the baby left behind.
    void Discard(const eng::Behaviour& holder) {
        baby->transform().SetParent(nullptr, true);
        holder.gameObject().SetActive(false);
    }

    // The holder must have a collider on its own object, since the result is used without a null
    // check. MakeHolder adds one.
    static bool ColliderOn(const eng::Behaviour& holder) {
        return holder.gameObject().GetComponent<eng::Collider>()->enabled();
    }

    // Three situations are possible: answered true, answered false, or nobody attached. The old
    // answer is dropped first, so calls in a loop replace each other and nullopt leaves the event
    // without a listener.
    void TutorialAnswers(std::optional<bool> completed) {
        EventManager::TutorialOnboarding::IsTutorialCompleted.DetachOwner(this);
        if (completed)
            EventManager::TutorialOnboarding::IsTutorialCompleted.Attach(this,
                                                                         [c = *completed] { return c; });
    }
};

TEST_F(BabyHoldersTest, EachHolderTakesTheBabyFromTheHandAndIsFreeAgainOnceItIsTakenOut) {
    struct Case {
        const char* what;
        InteractionTarget target;
        std::function<BaseInteractable*(BabyHoldersTest&)> make;
        // Start of the expected sound event. With nullptr no sound is looked for, which does not
        // assert silence.
        const char* sound;
    };
    const Case cases[] = {
        {"changing station", InteractionTarget::ChangingStation,
         [](BabyHoldersTest& t) {
             return t.MakeHolder<InteractableChangingStation>(InteractionTarget::ChangingStation);
         },
         "Sound BabyGiggle2"},
        {"cot", InteractionTarget::BabyBed,
         [](BabyHoldersTest& t) { return t.MakeHolder<InteractableCrib>(InteractionTarget::BabyBed); },
         nullptr},
        {"stroller", InteractionTarget::BabyStroller,
         [](BabyHoldersTest& t) {
             return t.MakeHolder<InteractableStroller>(InteractionTarget::BabyStroller);
         },
         "Sound BabyGiggle"},
        {"rocking horse", InteractionTarget::Horse,
         [](BabyHoldersTest& t) { return t.MakeHolder<InteractableHorse>(InteractionTarget::Horse); },
         "Sound BabyGiggle2"},
        {"baby chair, tutorial running", InteractionTarget::BabyChair,
         [](BabyHoldersTest& t) {
             // The chair frees the baby at once only while the tutorial runs. With any other
             // answer the baby's collider would stay off and the shared BabyPickable check below
             // would fail.
             t.TutorialAnswers(false);
             return t.MakeHolder<InteractableBabyChair>(InteractionTarget::BabyChair);
         },
         "Sound BabyGiggle"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BaseInteractable* holder = c.make(*this);
        PickUpBaby();
        // Leaves out whatever the pick-up logged, so that the first entry can only come from the
        // hand-over.
        events.clear();
        ASSERT_TRUE(holder->CanInteract(baby));
        holder->Interact(baby);
        EXPECT_EQ(events.front(), std::string("Use Baby ") + eng::EnumName(c.target))
            << "the hand-over counts first";
        if (c.sound) {
            EXPECT_TRUE(Saw(c.sound));
        }
        EXPECT_EQ(baby->transform().parent()->gameObject().name, "BabyPlace");
        // The baby sits exactly on the drop point and keeps no offset from the hand.
        EXPECT_EQ(baby->transform().localPosition(), eng::Vector3{0.f});
        EXPECT_FALSE(ColliderOn(*holder)) << "the centre ray reaches the baby";
        EXPECT_TRUE(BabyPickable());

        // The callback fires once: the next pick-up (from the floor, say) notifies nobody.
        PickUpBaby();
        EXPECT_TRUE(ColliderOn(*holder));
        // Switched off by hand to make a second notification visible: if the callback were still
        // set, the next pick-up would switch it on again.
        holder->gameObject().GetComponent<eng::Collider>()->SetEnabled(false);
        PickUpBaby();
        EXPECT_FALSE(ColliderOn(*holder));
        Discard(*holder);
    }
}

TEST_F(BabyHoldersTest, TheChairKeepsTheBabyTillTheNextDayOnceTheTutorialIsOver) {
    struct Case {
        const char* what;
        std::optional<bool> tutorialCompleted;
        bool freeAtOnce;
    };
    // No answer counts the same as a completed tutorial: in both cases the baby stays locked in
    // and the chair waits for the next day.
    const Case cases[] = {
        {"tutorial running", false, true},
        {"tutorial completed", true, false},
        {"nobody answers", std::nullopt, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TutorialAnswers(c.tutorialCompleted);
        auto* chair = MakeHolder<InteractableBabyChair>(InteractionTarget::BabyChair);
        PickUpBaby();
        chair->Interact(baby);
        EXPECT_EQ(BabyPickable(), c.freeAtOnce);
        EXPECT_EQ(chair->IsWaitingForDayStart(), !c.freeAtOnce);
        // Raised in the tutorial round as well, where the baby is already free and must simply
        // stay so.
        EventManager::Day::StartDay.Raise();
        EXPECT_TRUE(BabyPickable()) << "a new day lets the baby out";
        EXPECT_FALSE(chair->IsWaitingForDayStart());
        // The wait ended: a later day start changes nothing.
        babyCollider->SetEnabled(false);
        EventManager::Day::StartDay.Raise();
        EXPECT_FALSE(BabyPickable());
        PickUpBaby();
        Discard(*chair);
    }
}

TEST_F(BabyHoldersTest, ADayStartsWithTheBabyInAHolderWithoutTouchingItsCollider) {
    struct Case {
        const char* what;
        std::function<IPositioner*(BabyHoldersTest&)> make;
        const char* state;
    };
    const Case cases[] = {
        {"cot", [](BabyHoldersTest& t) { return t.MakeHolder<InteractableCrib>(InteractionTarget::BabyBed); },
         "Laying"},
        {"chair",
         [](BabyHoldersTest& t) { return t.MakeHolder<InteractableBabyChair>(InteractionTarget::BabyChair); },
         "Laying"},
        {"stroller",
         [](BabyHoldersTest& t) {
             return t.MakeHolder<InteractableStroller>(InteractionTarget::BabyStroller);
         },
         "Laying"},
        {"rocking horse",
         [](BabyHoldersTest& t) { return t.MakeHolder<InteractableHorse>(InteractionTarget::Horse); },
         "Cycling"},
    };
    // Both starting states are tried, because a holder that forced the collider on or off would
    // still pass in one of them.
    for (bool babyCollidable : {true, false}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) +
                         (babyCollidable ? ", baby collider on" : ", baby collider off"));
            IPositioner* holder = c.make(*this);
            // Casts across from the positioner interface to the component; a holder that is not a
            // Behaviour throws here.
            auto& behaviour = dynamic_cast<eng::Behaviour&>(*holder);
            babyCollider->SetEnabled(babyCollidable);
            // Set again in each round, since taking the baby out of the stroller changes the
            // radius.
            babyCollider->radius = 0.5f;
            holder->SetPosition(baby->transform());
            EXPECT_EQ(baby->transform().parent()->gameObject().name, "BabyPlace");
            // Nobody answers the tutorial question here, so a hand-over to the chair would lock
            // the baby in. SetPosition must not do that.
            EXPECT_EQ(BabyPickable(), babyCollidable);
            EXPECT_EQ(babyCollider->radius, 0.5f) << "no widening at the day start";
            EXPECT_FALSE(ColliderOn(behaviour));
            PickUpBaby();
            EXPECT_TRUE(ColliderOn(behaviour));
            Discard(behaviour);
        }
    }
}

TEST_F(BabyHoldersTest, TheStrollerWidensTheBabyHandedInAndNarrowsItWhenTakenOut) {
    auto* stroller = MakeHolder<InteractableStroller>(InteractionTarget::BabyStroller);
    babyCollider->radius = 0.5f;
    PickUpBaby();
    stroller->Interact(baby);
    // Smaller than the 0.5 set above: the widening is relative to the 0.075 the baby has once
    // taken out.
    EXPECT_FLOAT_EQ(babyCollider->radius, 0.15f);
    EXPECT_EQ(stroller->StoredBaby(), baby);
    PickUpBaby();
    // The radius becomes 0.075 from 0.15 here and from 0.5 further down, so it is set to a value,
    // not halved.
    EXPECT_FLOAT_EQ(babyCollider->radius, 0.075f);
    EXPECT_EQ(stroller->StoredBaby(), nullptr);

    // Laid in at the day start, it is narrowed all the same when taken out.
    babyCollider->radius = 0.5f;
    stroller->SetPosition(baby->transform());
    PickUpBaby();
    EXPECT_FLOAT_EQ(babyCollider->radius, 0.075f);
}

TEST_F(BabyHoldersTest, TheHorseRocksOnceHoweverOftenTheBabyIsSatOnItAndStopsWhenItIsTakenOff) {
    auto* horse = MakeHolder<InteractableHorse>(InteractionTarget::Horse);
    horse->parent = Point("Rocker", {1.f, 0.f, 2.f}, &horse->transform());
    // Angle of the rotation in degrees. A unit quaternion has w = cos(angle / 2), so 5 degrees
    // gives w of about 0.99905. The abs treats q and -q as the same rotation, and the min keeps a
    // w rounded just above 1 from turning acos into NaN.
    auto tilt = [horse] {
        const eng::Quaternion r = horse->parent->rotation();
        return glm::degrees(2.f * std::acos(std::min(1.f, std::abs(r.w))));
    };
    PickUpBaby();
    horse->Interact(baby);
    // Kept as a copy, so the first rocking can still be asked about after the second Interact has
    // replaced it.
    const eng::TweenHandle first = horse->Rocking();
    EXPECT_TRUE(first.IsActive());
    tw.StepSeconds(0.5f);
    horse->Interact(baby);
    EXPECT_FALSE(first.IsActive()) << "the first rocking was replaced, not stacked";
    EXPECT_TRUE(horse->Rocking().IsActive());
    // The lower bound below depends on the moment sampled, so changing these step times can break
    // it although the rocking is right.
    tw.StepSeconds(3.3f);
    EXPECT_LE(tilt(), 5.01f);
    EXPECT_GT(tilt(), 0.5f) << "still rocking";

    // Taking the baby off must also bring the horse back upright, for which it gets 0.6 s.
    PickUpBaby();
    tw.StepSeconds(0.6f);
    EXPECT_NEAR(tilt(), 0.f, 0.01f);
    EXPECT_FALSE(horse->Rocking().IsActive());
}

}  // namespace
}  // namespace game::test
