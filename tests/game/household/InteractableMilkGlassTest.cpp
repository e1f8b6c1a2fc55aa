/*
 * Pours a held milk box into a glass and checks the two reports, the arm and the filled glass,
 * then checks which activated tasks empty a full glass again. The pour runs through the hand's
 * interaction, while the emptying is driven by raising the task event directly. In both, the fill
 * level is read from the vertical scale of the milk.
 */
#include <gtest/gtest.h>

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/household/InteractableMilkGlass.h"
#include "game/interaction/GenericBaseChangeable.h"
#include "tests/game/household/ApplianceTestSupport.h"

namespace game::test {
namespace {

class InteractableMilkGlassTest : public ApplianceTest {
public:
    // The pour target is a child of the body, so it moves along with the player. It is set here so
    // that it exists before a test makes its glass or starts a pour.
    InteractableMilkGlassTest() {
        refs->milkPourIkTarget = &world().CreateObject("PourTarget", &body->transform())->transform();
    }
    void Pour(InteractableMilkGlass& glass) {
        Hold(MakeMilkBox());
        AimAt(glass);
        StartLog();
        hands->Interaction(true);
    }
    // The level is the local y scale: 0 is empty, 1 is full.
    static float Fill(InteractableMilkGlass& glass) { return glass.milkFill->transform().localScale().y; }
};

// Counted twice: when the pour starts and when it ends.
TEST_F(InteractableMilkGlassTest, ThePourIsReportedAsItStartsAndAsItEnds) {
    InteractableMilkGlass* glass = MakeMilkGlass();
    Pour(*glass);
    // 2 s lies between the pouring sound at 1.7 s and the end at 4.2 s, so the arm is fully raised
    // and the glass is still a trigger.
    tw.StepSeconds(2.f);
    EXPECT_TRUE(glass->gameObject().GetComponent<eng::Collider>()->isTrigger) << "the box tips over it";
    EXPECT_NEAR(arm->weight, 1.f, 1e-3f);
    tw.StepSeconds(2.5f);
    ExpectTimeline({{0.f, "HideUI"},
                    {0.f, "Lock"},
                    {1.5f, "Haptic Success"},
                    {1.5f, "Use MilkBox EmptyGlass"},
                    {1.7f, "Sound PourWater"},
                    {4.2f, "Use MilkBox EmptyGlass"},
                    {4.2f, "Unlock"},
                    {4.2f, "ShowUI"},
                    {4.2f, "EmptyHand"}});
    EXPECT_NEAR(Fill(*glass), 1.f, 1e-3f);
    EXPECT_EQ(glass->gameObject().GetComponent<GenericBaseChangeable>()->ItemType(),
              ItemType::FilledMilkGlass);
    EXPECT_FALSE(glass->gameObject().GetComponent<eng::Collider>()->isTrigger);
    EXPECT_TRUE(glass->gameObject().GetComponent<eng::Rigidbody>()->isKinematic) << "stays kinematic";
    EXPECT_FALSE(rig->enabled());
}

TEST_F(InteractableMilkGlassTest, OnlyATaskStartingWithTheMilkEmptiesTheGlass) {
    struct Case {
        const char* what;
        ItemType firstItem;
        float fillAfter;
    };
    const Case cases[] = {{"first step takes the milk", ItemType::MilkBox, 0.f},
                          {"first step takes an apple", ItemType::Apple, 1.f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        InteractableMilkGlass* glass = MakeMilkGlass();
        // Filled by hand, so that emptying shows as a drop from 1 to 0 and an untouched glass
        // stays at 1.
        glass->milkFill->transform().SetLocalScale({1.f, 1.f, 1.f});
        // The second step takes milk to the glass in both cases; the first item alone decides, so
        // the apple case leaves the fill at 1.
        EventManager::Tasks::OnTaskActivated.Raise(TaskOf(
            {{c.firstItem, InteractionTarget::None}, {ItemType::MilkBox, InteractionTarget::EmptyGlass}}));
        EXPECT_NEAR(Fill(*glass), c.fillAfter, 1e-4f);
        glass->gameObject().SetActive(false);
    }
}

}  // namespace
}  // namespace game::test
