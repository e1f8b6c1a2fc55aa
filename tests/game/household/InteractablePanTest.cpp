/*
 * Cooks in two ways with the same pan class: a pot that boils sushi under a lid and a pan that
 * fries an egg. The sushi holds the player until it is done and is the same object before and
 * after, with its kind changed. The egg is swapped at the press for a separate fried one, which
 * becomes takeable later. Steam and colliders are checked along with the timeline.
 */
#include <gtest/gtest.h>

#include "engine/physics/Collider.h"
#include "game/household/InteractablePan.h"
#include "game/interaction/GenericBaseChangeable.h"
#include "tests/game/household/ApplianceTestSupport.h"

namespace game::test {
namespace {

using InteractablePanTest = ApplianceTest;

TEST_F(InteractablePanTest, BoilsTheSushiUnderItsLidAndClosesOnceTheCookedSushiIsTaken) {
    InteractablePan* pot = MakeSushiPot();
    PickableSushi* sushi = MakeSushi();
    Hold(sushi);
    AimAt(*pot);
    StartLog();
    hands->Interaction(true);
    // Just past 0.6 s, when the lid is open and the hand lets go of the sushi.
    tw.StepSeconds(0.7f);
    EXPECT_EQ(sushi->transform().parent(), pot->foodDropPoint.Get()) << "in once the lid is open";
    EXPECT_NEAR(sushi->transform().localScale().x, 0.4f, 1e-4f);
    EXPECT_TRUE(pot->steam->isEmitting());
    // 4.8 s in all. The 4 s bar starts at the press, but the sushi goes in 0.6 s later, so the
    // report and the unlocking come at 4.6 s, after the bar has run out.
    tw.StepSeconds(4.1f);
    ExpectTimeline({{0.f, "Lock"},
                    {0.f, "HideUI"},
                    {0.f, "Bar 4 s"},
                    {0.6f, "Sound Frying"},
                    {0.6f, "EmptyHand"},
                    {4.6f, "Use Sushi SushiPan"},
                    {4.6f, "Unlock"},
                    {4.6f, "ShowUI"}});
    EXPECT_EQ(sushi->ItemType(), ItemType::CookedSushi);
    EXPECT_NEAR(pot->lid.obj->localPosition().y, pot->lid.openPos.y, 1e-3f)
        << "open until the sushi is taken";

    // The press goes to the sushi, not the pot: taking it out is what stops the steam and closes
    // the lid.
    AimAt(*sushi);
    hands->Interaction(true);
    tw.StepSeconds(1.f);
    EXPECT_EQ(hands->GetCurrentHeldObj(), static_cast<IPickable*>(sushi));
    EXPECT_FALSE(pot->steam->isEmitting());
    EXPECT_NEAR(pot->lid.obj->localPosition().y, pot->lid.closePos.y, 1e-3f);
}

// The egg counts at the press and the player may walk off at once; the egg fries on by itself.
TEST_F(InteractablePanTest, FriesTheEggWithoutHoldingThePlayer) {
    InteractablePan* pan = MakeFryingPan();
    auto* egg = MakeProp("Egg", ItemType::Egg, {3.f, 0.5f, -3.f});
    Hold(egg);
    AimAt(*pan);
    StartLog();
    hands->Interaction(true);
    tw.Step();
    EXPECT_FALSE(egg->gameObject().activeSelf()) << "the raw egg is gone";
    GenericBasePickable* fried = pan->friedEgg.Get();
    EXPECT_TRUE(fried->gameObject().activeSelf());
    // The fried egg is visible at once but cannot be hit while its collider is off; the collider
    // comes on when the 3 s bar is over.
    auto* friedCollider = fried->gameObject().GetComponent<eng::Collider>();
    EXPECT_FALSE(friedCollider->enabled()) << "not yet to be taken";
    tw.StepSeconds(3.1f);
    // No Lock or HideUI entry, which is how the log shows that the player stays free.
    ExpectTimeline({{0.f, "Haptic Success"}, {0.f, "Use Egg HotPan"}, {0.f, "Bar 3 s"}});
    EXPECT_TRUE(friedCollider->enabled());
    EXPECT_NEAR(fried->transform().localScale().x, InteractablePan::kFriedEggScale, 1e-4f);
    EXPECT_TRUE(pan->steam->isEmitting()) << "the egg leaves the pan steaming";
}

}  // namespace
}  // namespace game::test
