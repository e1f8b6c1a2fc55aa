/*
 * Checks the basketball hoop's two duties: being targetable only while the ball is in play for it,
 * and throwing a delivered ball through the ring. The hoop learns of the ball through the global
 * pick-up, drop and use events, which the tests raise directly, and it answers by switching its
 * collider. A score is reported at once, while the flight, the fall and the later return home need
 * the clock to be stepped.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/Collider.h"
#include "game/household/InteractableHoop.h"
#include "game/interaction/GenericProps.h"
#include "tests/game/household/ToolChoreTestSupport.h"

namespace game::test {
namespace {

/// A hoop over a floor and the ball resting on it at home.
class HoopTest : public ToolChoreTest {
public:
    HoopTest() {
        // Centred at y -0.1 and 0.2 high, a unit box has its top at y 0, which gives the thrown
        // ball something to land on.
        eng::SceneObject* floor = world().CreateObject("Floor", nullptr);
        floor->transform().SetPosition({0.f, -0.1f, 0.f});
        floor->transform().SetLocalScale({40.f, 0.2f, 40.f});
        floor->AddComponent<eng::BoxCollider>();
        eng::SceneObject* o = world().CreateObject("Hoop", nullptr);
        // The hoop stays inactive until its collider, accepted item and ring point are set, so it
        // never runs half wired.
        o->SetActive(false);
        o->transform().SetPosition({0.f, 3.f, 6.f});
        hoopCollider = o->AddComponent<eng::BoxCollider>();
        hoopCollider->SetEnabled(false);
        hoop = o->AddComponent<InteractableHoop>();
        hoop->interactableType = InteractionTarget::BasketBallHoop;
        hoop->requiredItems = {ItemType::Basketball};
        hoop->collider = hoopCollider;
        hoop->hoopPos = Point("Ring", {0.f, 3.f, 5.6f}, &o->transform());
        o->SetActive(true);
        ball = MakeProp<PickableBasketball>("Ball", ItemType::Basketball, home);
    }

    InteractableHoop* hoop = nullptr;
    eng::Collider* hoopCollider = nullptr;
    PickableBasketball* ball = nullptr;
    const eng::Vector3 home{4.f, 0.5f, 2.f};
};

// A use of the ball on any target closes the hoop, here the dining table, because the ball has
// then left the hand. Events for other items must leave the collider as it was, whether on or off.
TEST_F(HoopTest, TheColliderFollowsTheBallsPickUpDropAndUse) {
    enum class Ev { PickUp, Drop, Use };
    struct Case {
        const char* what;
        Ev event;
        ItemType item;
        bool before;
        bool after;
    };
    const Case cases[] = {
        {"the ball picked up anywhere", Ev::PickUp, ItemType::Basketball, false, true},
        {"the ball dropped", Ev::Drop, ItemType::Basketball, true, false},
        {"the ball used on another target", Ev::Use, ItemType::Basketball, true, false},
        {"another item picked up", Ev::PickUp, ItemType::Shoes, false, false},
        {"another item dropped", Ev::Drop, ItemType::Shoes, true, true},
        {"another item used", Ev::Use, ItemType::Shoes, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Set by hand for each row, so no case depends on how the previous one ended.
        hoopCollider->SetEnabled(c.before);
        switch (c.event) {
            case Ev::PickUp:
                EventManager::Interactions::ItemPickUpEvent.Raise(c.item);
                break;
            case Ev::Drop:
                EventManager::Interactions::ItemDropEvent.Raise(c.item);
                break;
            case Ev::Use:
                EventManager::Interactions::ItemUseEvent.Raise(c.item, InteractionTarget::DiningTable);
                break;
        }
        EXPECT_EQ(hoopCollider->enabled(), c.after);
    }
    hoop->gameObject().SetActive(false);
    // Switched off after the hoop is deactivated, so only a reaction to the next event could turn
    // it on again.
    hoopCollider->SetEnabled(false);
    EventManager::Interactions::ItemPickUpEvent.Raise(ItemType::Basketball);
    EXPECT_FALSE(hoopCollider->enabled()) << "an inactive hoop hears nothing";
}

TEST_F(HoopTest, AScoreCountsAtOnceThrowsTheBallIntoTheRingAndLeavesItToPhysics) {
    EventManager::Interactions::ItemPickUpEvent.Raise(ItemType::Basketball);
    ASSERT_TRUE(hoopCollider->enabled());
    hoop->InteractionAction(ball);
    // Compared before the clock moves: the score is reported when the throw starts, not when the
    // ball arrives.
    EXPECT_EQ(events,
              (std::vector<std::string>{"Sound Swoosh", "Use Basketball BasketBallHoop", "EmptyHand"}));
    EXPECT_FALSE(hoopCollider->enabled()) << "used, the ball makes the hoop untargetable";
    EXPECT_EQ(ball->transform().parent(), nullptr);

    // The flight takes half a second, and the extra frame lets its end be handled before the ball
    // is measured against the ring.
    tw.StepSeconds(0.5f + tw.frameSeconds);
    EXPECT_EQ(events.back(), "Sound BallScore");
    EXPECT_NEAR(glm::length(ball->transform().position() - hoop->hoopPos->position()), 0.f, 0.1f);
    // A free fall of three metres takes about 0.8 s, so two seconds leave ample time to reach the
    // floor.
    tw.StepSeconds(2.f);
    EXPECT_LT(ball->transform().position().y, 1.f) << "fell from the ring";
}

TEST_F(HoopTest, ABallLeftWhereItFellGoesHomeAfterTheReturnDelayUnlessTakenFirst) {
    struct Case {
        const char* what;
        bool pickedUpMeanwhile;
        bool home;
    };
    const Case cases[] = {
        {"left lying: back home", false, true},
        {"picked up again: the hand keeps it", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Puts the ball back to its starting state, since the previous case left it up by the ring
        // or sent it home.
        ball->ResetObject();
        hoop->InteractionAction(ball);
        // Lets the throw and the fall finish first, so the ball can then be placed without the
        // flight moving it again.
        tw.StepSeconds(3.f);
        // Only the event is raised and no hand takes the ball. The event alone has to cancel the
        // pending return.
        if (c.pickedUpMeanwhile) EventManager::Interactions::ItemPickUpEvent.Raise(ItemType::Basketball);
        // Stuck up on the ring, out of reach.
        ball->SetKinematic(true);
        ball->transform().SetPosition({0.f, 3.1f, 5.6f});
        tw.StepSeconds(ball->resetWaitTimer());
        // The spot on the ring is about 6 units from home, so the 0.2 limit separates a returned
        // ball clearly from one left there.
        EXPECT_EQ(glm::length(ball->transform().position() - home) < 0.2f, c.home);
    }
}

}  // namespace
}  // namespace game::test
