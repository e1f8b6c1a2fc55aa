/*
 * Checks that ironing a shirt takes as long as the iron's stroke needs, while the bar shows 3 s in
 * every case. After the press the shirt lies on the board and the iron takes 1 s to reach it, then
 * makes three passes. The use is reported when the last pass ends; the iron needs another second
 * to go back, and 0.35 s later the pressed shirt is in the hand and input is unlocked.
 */
#include <gtest/gtest.h>

#include <vector>

#include "game/household/InteractableIronTable.h"
#include "game/interaction/PickableWrinkledShirt.h"
#include "tests/game/household/ApplianceTestSupport.h"

namespace game::test {
namespace {

using InteractableIronTableTest = ApplianceTest;

// Three passes along the stroke at 0.75 m/s, between the iron's 1 s moves out and back.
TEST_F(InteractableIronTableTest, TheIroningLastsAsLongAsItsStrokeWhateverTheBarShows) {
    struct Case {
        const char* what;
        std::vector<eng::Vector3> stroke;
        // Time for one pass, the stroke's full length divided by 0.75 m/s. There and back over 0.6
        // m is 1.2 m, which gives 1.6 s.
        float passSeconds;
    };
    const Case cases[] = {
        {"0.6 m there and back", {{0.f, 0.1f, -0.3f}, {0.f, 0.1f, 0.3f}, {0.f, 0.1f, -0.3f}}, 1.6f},
        {"a short dab of 0.15 m", {{0.f, 0.1f, 0.f}, {0.f, 0.1f, 0.15f}, {0.f, 0.1f, 0.f}}, 0.4f},
        // Longer than the bar: input stays locked until the shirt is back in the hand.
        {"1.2 m there and back", {{0.f, 0.1f, -0.6f}, {0.f, 0.1f, 0.6f}, {0.f, 0.1f, -0.6f}}, 3.2f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        InteractableIronTable* table = MakeIronTable(c.stroke);
        EXPECT_NEAR(table->PassSeconds(), c.passSeconds, 1e-4f);
        PickableWrinkledShirt* shirt = MakeShirt();
        Hold(shirt);
        AimAt(*table);
        StartLog();
        hands->Interaction(true);
        // Still within the iron's first second, so the shirt has to be in place before the iron
        // arrives.
        tw.StepSeconds(0.5f);
        EXPECT_NEAR(glm::length(shirt->transform().position() - table->_shirtPosition->position()), 0.f,
                    1e-3f)
            << "laid on the board";
        EXPECT_NEAR(shirt->transform().localScale().x, 0.55f, 1e-3f);
        // For a pass of 1.6 s the ironing ends at 1 + 4.8 = 5.8 s and input returns at 7.15 s. The
        // longest stroke gives 10.6 s and 11.95 s.
        const float ironed = 1.f + 3.f * c.passSeconds, done = ironed + 1.f + 0.35f;
        // Added to the 0.5 s already run, this ends half a second after the expected unlock.
        tw.StepSeconds(done);
        ExpectTimeline({{0.f, "HideUI"},
                        {0.f, "Lock"},
                        {1.f, "Bar 3 s"},
                        {ironed, "Haptic Success"},
                        {ironed, "Use WrinkledTShirt IronTable"},
                        {done, "Unlock"},
                        {done, "ShowUI"}});
        EXPECT_EQ(shirt->ItemType(), ItemType::PressedTShirt);
        EXPECT_EQ(hands->GetCurrentHeldObj(), static_cast<IPickable*>(shirt));
        EXPECT_EQ(shirt->transform().parent(), holder);
        EXPECT_NEAR(glm::length(table->_iron->position() - table->_ironDefaultPoint->position()), 0.f, 1e-3f)
            << "the iron rests again";
        EXPECT_FALSE(table->_smokeParticles->isEmitting());
        hands->EmptyHand();
        table->gameObject().SetActive(false);
        shirt->gameObject().SetActive(false);
    }
}

}  // namespace
}  // namespace game::test
