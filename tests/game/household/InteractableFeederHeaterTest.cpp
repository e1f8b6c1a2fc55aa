/*
 * Checks the bottle warmer from the press to the return of the bottle. The use is reported at once
 * and input is locked; the bottle stands in the slot under steam for 4 s, then returns to the hand
 * filled and input is unlocked. An accepted item without a trigger entry is reported too, but
 * stays in the hand unchanged.
 */
#include <gtest/gtest.h>

#include <vector>

#include "game/household/InteractableFeederHeater.h"
#include "game/interaction/PickableFeeder.h"
#include "tests/game/household/ApplianceTestSupport.h"

namespace game::test {
namespace {

using InteractableFeederHeaterTest = ApplianceTest;

TEST_F(InteractableFeederHeaterTest, CountsTheUseAtThePressAndHandsTheBottleBackFilledAfterFourSeconds) {
    struct Case {
        const char* what;
        ItemType accepted;
        std::vector<Moment> expected;
    };
    const Case cases[] = {
        {"warms the bottle",
         ItemType::MilkEmptyBottle,
         {{0.f, "Haptic Success"},
          {0.f, "Use MilkEmptyBottle BottleWarmer"},
          {0.f, "Lock"},
          {0.f, "HideUI"},
          {0.f, "Sound OvenBeep"},
          {4.f, "Sound OvenBell"},
          {4.f, "Unlock"},
          {4.f, "ShowUI"}}},
        // Routed here by a list without its trigger, it still reports the use and does nothing else.
        {"no trigger entry",
         ItemType::Pacifier,
         {{0.f, "Haptic Success"}, {0.f, "Use Pacifier BottleWarmer"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const bool warms = c.accepted == ItemType::MilkEmptyBottle;
        // The warmer accepts the case's own kind, which is how the pacifier gets past the check
        // for accepted items.
        InteractableFeederHeater* warmer = MakeWarmer({c.accepted});
        auto* bottle = MakeProp<PickableFeeder>("Bottle", c.accepted, {3.f, 0.5f, -3.f});
        Hold(bottle);
        // Taken before the press, because the bottle moves to the slot and back and must end with
        // exactly this pose and scale.
        const eng::Vector3 handPose = bottle->transform().localPosition();
        const eng::Vector3 handScale = bottle->transform().localScale();
        AimAt(*warmer);
        StartLog();
        hands->Interaction(true);
        // Halfway through the 4 s of warming. The next wait ends at 5 s, a second after the bottle
        // is due back.
        tw.StepSeconds(2.f);
        if (warms) {
            EXPECT_EQ(bottle->transform().parent(), warmer->feederDropPoint.Get()) << "warming in the slot";
            EXPECT_TRUE(warmer->steam->isEmitting());
            EXPECT_EQ(bottle->ItemType(), ItemType::MilkEmptyBottle) << "not filled yet";
        }
        tw.StepSeconds(3.f);
        ExpectTimeline(c.expected);
        EXPECT_EQ(bottle->ItemType(), warms ? ItemType::MilkFilledBottle : c.accepted);
        EXPECT_EQ(bottle->transform().parent(), holder) << "in the hand at the end";
        EXPECT_NEAR(glm::length(bottle->transform().localPosition() - handPose), 0.f, 1e-3f);
        EXPECT_NEAR(glm::length(bottle->transform().localScale() - handScale), 0.f, 1e-3f);
        EXPECT_EQ(hands->GetCurrentHeldObj(), static_cast<IPickable*>(bottle));
        // Holds for both cases: the effects are off again after warming, and the pacifier does not
        // leave them on.
        EXPECT_FALSE(warmer->effects->activeSelf());
        hands->EmptyHand();
        warmer->gameObject().SetActive(false);
        bottle->gameObject().SetActive(false);
    }
}

}  // namespace
}  // namespace game::test
