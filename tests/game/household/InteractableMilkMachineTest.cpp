/*
 * Fills a mug at the milk machine while it stays in the hand, once from empty and once when it is
 * full already. Two records run side by side: the timeline for feedback and input locking, and a
 * recorder for pick-up events with the item kind they carry. Each case makes its own machine and
 * mug and puts them away afterwards.
 */
#include <gtest/gtest.h>

#include "game/household/InteractableMilkMachine.h"
#include "game/interaction/PickableMug.h"
#include "tests/game/household/ApplianceTestSupport.h"
#include "tests/support/Recorder.h"

namespace game::test {
namespace {

using InteractableMilkMachineTest = ApplianceTest;

// No use report: the mug's new kind, with the pick-up its change raises, is what tasks see.
TEST_F(InteractableMilkMachineTest, FillsTheHeldMugWithoutLettingGoAndReportsNoUse) {
    struct Case {
        const char* what;
        ItemType mugBefore;
    };
    const Case cases[] = {{"an empty mug", ItemType::EmptyMug},
                          {"a mug filled already", ItemType::FilledMug}};
    Recorder<ItemType> picked;
    picked.Listen(EventManager::Interactions::ItemPickUpEvent);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        InteractableMilkMachine* machine = MakeMilkMachine();
        // The filled mug has to be added to the accepted items, or the second case would not be a
        // use of the machine.
        if (c.mugBefore != ItemType::EmptyMug) machine->requiredItems.push_back(c.mugBefore);
        PickableMug* mug = MakeMug();
        mug->ChangeItemType(c.mugBefore);
        Hold(mug);
        AimAt(*machine);
        // Cleared after the setup, so that pick-ups raised by preparing or holding the mug are not
        // counted.
        picked.calls.clear();
        StartLog();
        hands->Interaction(true);
        tw.StepSeconds(1.f);
        EXPECT_TRUE(rig->enabled());
        EXPECT_TRUE(machine->waterParticle->isEmitting());
        tw.StepSeconds(2.2f);
        ExpectTimeline({{0.f, "Haptic Success"},
                        {0.f, "Lock"},
                        {0.f, "HideUI"},
                        {0.7f, "Sound CoffeeMachine"},
                        {3.f, "Unlock"},
                        {3.f, "ShowUI"}});
        EXPECT_EQ(mug->ItemType(), ItemType::FilledMug);
        // Also holds for the mug that was full before: its kind stays FilledMug, yet one pick-up
        // is raised. The assert stops the test before calls[0] would read an empty list.
        ASSERT_EQ(picked.calls.size(), 1u) << "the change is the news";
        EXPECT_EQ(std::get<0>(picked.calls[0]), ItemType::FilledMug);
        EXPECT_EQ(hands->GetCurrentHeldObj(), static_cast<IPickable*>(mug));
        EXPECT_TRUE(mug->particle->isEmitting());
        EXPECT_FALSE(rig->enabled());
        EXPECT_NEAR(arm->weight, 0.f, 1e-3f);
        // The mug is still held at this point, so the hand has to be emptied before the next case
        // holds another one.
        hands->EmptyHand();
        machine->gameObject().SetActive(false);
        mug->gameObject().SetActive(false);
    }
}

}  // namespace
}  // namespace game::test
