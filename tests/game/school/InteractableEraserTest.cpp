/*
 * Tests the blackboard duty from its task to the moment the player gets control back. A matching
 * task arms the eraser; the player's entry into its volume starts a run that takes the input and
 * camera, opens a panel, waits for the board to be wiped and then undoes all of it. The tests
 * record the hub's events and compare whole lists, so a missing, extra or swapped event fails.
 * Other tests cover entry while unarmed and runs that are refused or cut short.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/game/school/SchoolTestSupport.h"

namespace game::test {
namespace {

class InteractableEraserTest : public SchoolTest {
public:
    InteractableEraserTest() { BuildEraser(); }

    // Hands the player's collider straight to the eraser's trigger handler, with no walking or
    // physics step.
    void WalkIn() {
        eng::Behaviour::Hooks::TriggerEnter(*eraser, *refs->gameObject().GetComponent<eng::Collider>());
    }
    bool Armed() const { return eraser->armed() && eraser->trigger->enabled() && zone->activeSelf(); }
};

TEST_F(InteractableEraserTest, Arming_TakesOnlyBoardEraseTasks) {
    struct Case {
        const char* what;
        TaskMiniGameType type;
        InteractionTarget firstTarget;
        bool arms;
    };
    // In this order, so each case starts dormant.
    const Case cases[] = {
        {"another duty", TaskMiniGameType::HallMonitor, InteractionTarget::None, false},
        // The eraser matches on the kind only; a first step naming its target is not enough.
        {"target-matched", TaskMiniGameType::None, InteractionTarget::BlackBoard_Start, false},
        {"type-matched", TaskMiniGameType::BoardErase, InteractionTarget::None, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Activate(c.type, c.firstTarget);
        EXPECT_EQ(eraser->armed(), c.arms);
        EXPECT_EQ(eraser->trigger->enabled(), c.arms);
        EXPECT_EQ(zone->activeSelf(), c.arms);
        EXPECT_EQ(board->activeSelf(), c.arms);
    }
    // A second activation arms again without anything else happening.
    HubOrder order;
    Activate(TaskMiniGameType::BoardErase, InteractionTarget::None);
    EXPECT_TRUE(Armed());
    EXPECT_TRUE(order.seen.empty());
}

TEST_F(InteractableEraserTest, EntryWhileDormant_DoesNothing) {
    HubOrder order;
    WalkIn();
    tw.StepSeconds(1.f);
    EXPECT_TRUE(order.seen.empty());
    EXPECT_FALSE(eraser->running());
}

TEST_F(InteractableEraserTest, Run_ErasesTheBoardAndGivesThePlayerBack) {
    ServePanels();
    eng::Transform& cam = camera->transform();
    const eng::Vector3 before = cam.position();
    Activate(TaskMiniGameType::BoardErase);
    // Made after the task is raised, so the list holds the run's events alone.
    HubOrder order;
    WalkIn();
    EXPECT_EQ(order.seen, (std::vector<std::string>{"ItemUse BlackBoard_Start", "HideHUD", "DisableInput"}));
    EXPECT_FALSE(Armed());
    EXPECT_FALSE(zone->activeSelf());
    WalkIn();  // the volume is off while the run lasts
    EXPECT_EQ(order.seen.size(), 3u);

    tw.StepSeconds(0.6f);
    EXPECT_LT(Gap(cam.position(), {0.f, 1.6f, 3.f}), 1e-3f) << "the camera stands at the board's spot";
    EXPECT_FALSE(hands->activeSelf());
    EXPECT_TRUE(setup->activeSelf());
    ASSERT_NE(lastPanel, nullptr);
    EXPECT_FALSE(duster->activeSelf());
    // The duster comes later than the panel: still hidden at 0.6 s, shown by 2.7 s.
    tw.StepSeconds(2.1f);
    EXPECT_TRUE(duster->activeSelf());

    order.seen.clear();
    EraseController::canErase = true;
    // The chalk is cleared by hand, so a single stroke is enough for the surface to find the board
    // wiped and finish the run.
    surface->chalk().Clear();
    surface->EraseAt({0.5f, 0.5f});
    tw.StepSeconds(0.2f);
    EXPECT_TRUE(sparkle->activeSelf());
    EXPECT_FALSE(duster->activeSelf());
    // This reaches 3.7 s after the stroke, still inside the 4 s of the badge; the next wait ends
    // at 5.1 s, when the camera is back.
    tw.StepSeconds(3.5f);
    EXPECT_TRUE(order.seen.empty()) << "the badge shows for 4 s before the camera goes back";
    tw.StepSeconds(0.6f + 0.8f);
    EXPECT_EQ(order.seen, (std::vector<std::string>{"ItemUse BlackBoard_End", "ShowHUD", "EnableInput"}));
    EXPECT_LT(Gap(cam.position(), before), 1e-3f);
    EXPECT_TRUE(camera->enabled());
    EXPECT_TRUE(hands->activeSelf());
    EXPECT_FALSE(setup->activeSelf());
    EXPECT_FALSE(board->activeSelf());
    EXPECT_FALSE(eraser->running());
    EXPECT_EQ(eraser->uiPanel.Get(), nullptr);
    // One frame lets the destruction of the panel take effect before it is searched for.
    tw.Step();
    EXPECT_EQ(world().FindIncludingInactive("UI_EraseBoard"), nullptr) << "the panel is gone";

    // Dormant until its task comes again; then it runs from the same camera pose.
    EXPECT_FALSE(Armed());
    Activate(TaskMiniGameType::BoardErase);
    EXPECT_TRUE(Armed());
}

TEST_F(InteractableEraserTest, MissingPanel_TakesTheDefensiveHandBack) {
    const eng::Vector3 before = camera->transform().position();
    Activate(TaskMiniGameType::BoardErase);
    WalkIn();
    // Listening starts after the entry, which leaves out the three opening events. What remains is
    // the hand-back, with input before the HUD and no end of duty reported.
    HubOrder order;
    tw.StepSeconds(0.6f);
    EXPECT_TRUE(tw.log().Saw("InteractableEraser: the panel UI_EraseBoard did not answer"));
    EXPECT_EQ(order.seen, (std::vector<std::string>{"EnableInput", "ShowHUD"}));
    EXPECT_TRUE(hands->activeSelf());
    EXPECT_TRUE(camera->enabled());
    EXPECT_LT(Gap(camera->transform().position(), before), 1e-3f);
    EXPECT_FALSE(setup->activeSelf());
    EXPECT_FALSE(eraser->running());
    // This ends 3.6 s after the entry, past the time at which a full run shows the duster.
    tw.StepSeconds(3.f);
    EXPECT_FALSE(duster->activeSelf()) << "the run's late steps die with it";
}

TEST_F(InteractableEraserTest, PanelBackedOutMidRun_GivesThePlayerBack) {
    ServePanels();
    const eng::Vector3 before = camera->transform().position();
    Activate(TaskMiniGameType::BoardErase);
    WalkIn();
    tw.StepSeconds(0.6f);
    ASSERT_NE(lastPanel, nullptr);
    HubOrder order;
    lastPanel->gameObject().GetComponent<UIPanel>()->Back();
    // No time is stepped after the panel backs out, so the hand-back has to happen within that
    // call.
    EXPECT_TRUE(tw.log().Saw("did not answer"));
    EXPECT_EQ(order.seen, (std::vector<std::string>{"EnableInput", "ShowHUD"}));
    EXPECT_TRUE(hands->activeSelf());
    EXPECT_LT(Gap(camera->transform().position(), before), 1e-3f);
    EXPECT_FALSE(board->activeSelf());
    EXPECT_FALSE(eraser->running());
}

TEST_F(InteractableEraserTest, NoBoardPicture_RefusesTheDutyWithoutTakingThePlayer) {
    // Without its mappings the board has no picture to show, and the entry must be refused before
    // a single hub event is sent.
    surface->textureMappings.clear();
    Activate(TaskMiniGameType::BoardErase);
    HubOrder order;
    WalkIn();
    tw.StepSeconds(1.f);
    EXPECT_TRUE(tw.log().Saw("the duty is refused"));
    EXPECT_TRUE(order.seen.empty());
    EXPECT_FALSE(eraser->running());
    EXPECT_TRUE(hands->activeSelf());
}

}  // namespace
}  // namespace game::test
