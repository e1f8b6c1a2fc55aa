/*
 * Checks how a microwave becomes faulty, how the switch and the pliers act on it in either
 * condition, and what the switch remembers afterwards. Faults arrive through the task event,
 * repairs and switching through the hand's interaction. Two pieces of state are kept apart
 * throughout: isOn is the switch position, while the light object can be hidden with the switch
 * still on. The repair is a timed sequence, so checks on it come after the clock has been stepped
 * past its end.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/anim/TwoBoneIKConstraint.h"
#include "game/household/InteractableOven.h"
#include "tests/game/household/ApplianceTestSupport.h"

namespace game::test {
namespace {

class InteractableOvenTest : public ApplianceTest {
public:
    // The oven has to exist before this is called, because the fault reaches it through the raised
    // event. The last step is the one at the microwave, which is what makes it break.
    void Break() {
        EventManager::Tasks::OnTaskActivated.Raise(TaskOf(
            {{ItemType::Pliers, InteractionTarget::None}, {ItemType::Pliers, InteractionTarget::Microwave}}));
    }
};

TEST_F(InteractableOvenTest, OnlyATaskEndingAtTheMicrowaveBreaksIt) {
    struct Case {
        const char* what;
        std::vector<std::pair<ItemType, InteractionTarget>> steps;
        bool breaks;
    };
    // The middle case names the microwave in its first step and the toaster in its last, so a
    // search through all steps would wrongly break the oven there.
    const Case cases[] = {
        {"last step at the microwave",
         {{ItemType::Pliers, InteractionTarget::None}, {ItemType::Pliers, InteractionTarget::Microwave}},
         true},
        {"first step only",
         {{ItemType::Pliers, InteractionTarget::Microwave}, {ItemType::Pliers, InteractionTarget::Toaster}},
         false},
        {"another appliance", {{ItemType::PlainBread, InteractionTarget::Toaster}}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        InteractableOven* oven = MakeMicrowave();
        EventManager::Tasks::OnTaskActivated.Raise(TaskOf(c.steps));
        EXPECT_EQ(oven->isFaulty, c.breaks);
        EXPECT_EQ(oven->electric->isEmitting(), c.breaks);
        EXPECT_EQ(oven->FaultSequence().IsPlaying(), c.breaks);
        oven->gameObject().SetActive(false);
    }
}

TEST_F(InteractableOvenTest, WorkingOrFaultyMeetsAnEmptyHandOrPliers) {
    struct Case {
        const char* what;
        bool faulty;
        bool pliers;
        std::vector<Moment> expected;
        // -1: still flickering, so either.
        int lightAfter;
    };
    // The bar opens at 1.05 s and runs 2 s, which gives 1.05 + 2 = 3.05 s for the report, the
    // unlocking and the emptied hand.
    const std::vector<Moment> repair{
        {0.f, "Lock"},      {0.f, "HideUI"},           {0.7f, "Sound Gears"},
        {1.05f, "Bar 2 s"}, {3.05f, "Haptic Success"}, {3.05f, "Use Pliers Microwave"},
        {3.05f, "Unlock"},  {3.05f, "ShowUI"},         {3.05f, "EmptyHand"}};
    const Case cases[] = {
        {"working, empty hand: the light comes on", false, false, {{0.f, "Sound SwitchToggle"}}, 1},
        // A broken switch does nothing and says nothing.
        {"faulty, empty hand: nothing", true, false, {}, -1},
        // Also a working microwave takes the whole repair, and its light ends hidden.
        {"working, pliers: the whole repair", false, true, repair, 0},
        {"faulty, pliers: mended", true, true, repair, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        InteractableOven* oven = MakeMicrowave();
        auto* pliers = MakeProp("Pliers", ItemType::Pliers, {3.f, 0.5f, -3.f});
        if (c.faulty) Break();
        if (c.pliers) Hold(pliers);
        AimAt(*oven);
        StartLog();
        hands->Interaction(true);
        // The arm is still on its way back when input returns at 3.05 s.
        tw.StepSeconds(3.2f);
        if (c.pliers) {
            EXPECT_GT(arm->weight, 0.f);
            EXPECT_TRUE(rig->enabled());
        }
        // 3.2 + 0.3 = 3.5 s after the press; by now the arm is back at weight 0 and the rig is
        // switched off, as checked below.
        tw.StepSeconds(0.3f);
        ExpectTimeline(c.expected);
        // With -1 the flicker may have left the light either way at this moment, so its state is
        // not compared.
        if (c.lightAfter >= 0) {
            EXPECT_EQ(oven->_light->activeSelf(), c.lightAfter == 1);
        }
        EXPECT_EQ(oven->FaultSequence().IsPlaying(), c.faulty && !c.pliers) << "flickers only while broken";
        EXPECT_FALSE(oven->isOn && c.faulty) << "a broken switch stays off";
        EXPECT_EQ(oven->isFaulty, c.faulty && !c.pliers);
        if (c.pliers) {
            EXPECT_FALSE(oven->electric->isEmitting());
            EXPECT_FALSE(oven->FaultSequence().IsPlaying());
            EXPECT_FALSE(pliers->gameObject().activeSelf()) << "used up, back later";
            EXPECT_EQ(hands->GetCurrentHeldObj(), nullptr);
            EXPECT_NEAR(arm->weight, 0.f, 1e-3f);
            EXPECT_FALSE(rig->enabled());
        }
        // The cases without pliers change nothing in the hand, but the repair ones must not pass a
        // held item on, so each round ends from the same empty state.
        hands->EmptyHand();
        oven->gameObject().SetActive(false);
        pliers->gameObject().SetActive(false);
    }
}

// Traces isOn through the whole story: the first press makes it true, the two faults and the
// repair leave it true, and the last press makes it false. The light follows another path, since
// the repair hides it.
TEST_F(InteractableOvenTest, TheSwitchStateOutlivesAFaultAndItsRepair) {
    InteractableOven* oven = MakeMicrowave();
    AimAt(*oven);
    hands->Interaction(true);
    ASSERT_TRUE(oven->isOn);
    Break();
    // A second microwave task leaves it broken.
    Break();
    EXPECT_TRUE(oven->isFaulty);
    auto* pliers = MakeProp("Pliers", ItemType::Pliers, {3.f, 0.5f, -3.f});
    Hold(pliers);
    AimAt(*oven);
    hands->Interaction(true);
    // Past the end of the repair at 3.05 s, so the input is unlocked again for the next press.
    tw.StepSeconds(3.5f);
    EXPECT_FALSE(oven->_light->activeSelf()) << "hidden after the repair";
    EXPECT_TRUE(oven->isOn);
    AimAt(*oven);
    // Started only now, so the first press and the repair stay out of the timeline compared below.
    StartLog();
    hands->Interaction(true);
    tw.Step();
    // The next press turns the already hidden light off.
    ExpectTimeline({{0.f, "Sound DoorClose"}});
    EXPECT_FALSE(oven->isOn);
    EXPECT_FALSE(oven->_light->activeSelf());
}

}  // namespace
}  // namespace game::test
