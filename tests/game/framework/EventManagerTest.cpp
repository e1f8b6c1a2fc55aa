/*
 * Checks how the event hub attaches, detaches, queries and logs. The tests attach probes or
 * lambdas to hub entries, raise those entries and compare the recorded calls with the expected
 * order. A handler is identified by its owner's address, alone or together with a method. An entry
 * that returns a value answers through an optional, which stays empty when nobody is attached.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game/framework/EventManager.h"
#include "game/framework/PowerupType.h"
#include "game/interaction/InteractionTarget.h"
#include "game/interaction/ItemType.h"
#include "game/progression/Task.h"
#include "tests/game/framework/FrameworkTestSupport.h"

namespace game::test {
namespace {

/// Records the calls it receives, in order.
struct Probe {
    // Points to the test's own vector, which has to outlive every raise that can reach this probe.
    std::vector<std::string>* calls;
    std::string label;
    void OnTask(std::shared_ptr<Task>) { calls->push_back(label); }
    // The answer depends on the label, so the result of a query tells which probe gave it: 1 for
    // "first" and 2 for another label.
    int Level() {
        calls->push_back(label);
        return label == "first" ? 1 : 2;
    }
};

using HubTest = FrameworkTest;

TEST_F(HubTest, Hub_EmptyEntriesDoNothingAndQueriesLeaveTheDecisionToTheCaller) {
    EventManager::Tasks::OnTaskCompleted.Raise(nullptr);
    EventManager::Powerups::OnPowerupStart.Raise(PowerupType::Sprint);
    // With no handler attached a query returns an empty optional, so the caller can tell a missing
    // answer from a false one.
    EXPECT_FALSE(EventManager::TutorialOnboarding::IsTutorialCompleted.Raise().has_value());
    EXPECT_FALSE(EventManager::UI::OpenPanel.Raise(UIPanels::UI_PausePanel, CanvasType::Overlay).has_value());
    EXPECT_EQ(tw.log().ErrorCount(), 0);
}

TEST_F(HubTest, Hub_QueryRunsEveryHandlerAndTheLastAttachedAnswers) {
    std::vector<std::string> calls;
    Probe first{&calls, "first"}, second{&calls, "second"};
    auto& level = EventManager::Experience::GetCurrentLvl;
    level.Attach(&first, &Probe::Level);
    level.Attach(&second, &Probe::Level);
    // Both handlers run, giving 1 and then 2, and the later result is the one returned.
    EXPECT_EQ(level.Raise(), 2);
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}));
}

TEST_F(HubTest, Hub_DetachRemovesOnlyTheLastOccurrenceOfThePair) {
    std::vector<std::string> calls;
    Probe a{&calls, "a"}, b{&calls, "b"};
    auto& completed = EventManager::Tasks::OnTaskCompleted;
    completed.Attach(&a, &Probe::OnTask);
    completed.Attach(&b, &Probe::OnTask);
    // The list is now a, b, a. One detach takes off an a and the next takes off b, which leaves a
    // single a for the raise to call.
    completed.Attach(&a, &Probe::OnTask);
    completed.Detach(&a, &Probe::OnTask);
    completed.Detach(&b, &Probe::OnTask);
    completed.Detach(&b, &Probe::OnTask);  // not attached any more: changes nothing
    completed.Raise(nullptr);
    EXPECT_EQ(calls, (std::vector<std::string>{"a"}));
}

TEST_F(HubTest, Hub_AttachAndDetachDuringARaiseTakeEffectFromTheNextRaise) {
    std::vector<std::string> calls;
    Probe late{&calls, "late"}, gone{&calls, "gone"};
    auto& completed = EventManager::Tasks::OnTaskCompleted;
    int marker = 0;
    // A lambda cannot be named again for a Detach, so it is attached under the address of marker
    // and later removed through that address.
    completed.Attach(&marker, [&](std::shared_ptr<Task>) {
        calls.push_back("first");
        // Both changes happen in the middle of a raise. That raise still calls gone and does not
        // call late, as if it worked on the handlers it started with.
        completed.Detach(&gone, &Probe::OnTask);
        completed.Attach(&late, &Probe::OnTask);
    });
    completed.Attach(&gone, &Probe::OnTask);
    completed.Raise(nullptr);
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "gone"}));
    calls.clear();
    // With the lambda removed, late is not attached a second time, so the next raise calls it
    // exactly once.
    completed.DetachOwner(&marker);
    completed.Raise(nullptr);
    EXPECT_EQ(calls, (std::vector<std::string>{"late"}));
}

TEST_F(HubTest, Hub_SetCashUIAttachedThroughItsAccessorIsRaisedLikeAnyEntry) {
    std::vector<bool> seen;
    int owner = 0;
    // Each call of the accessor has to return the same entry, or the handler attached here would
    // miss the raise on the next line.
    EventManager::UI::SetCashUI().Attach(&owner, [&](bool visible) { seen.push_back(visible); });
    EventManager::UI::SetCashUI().Raise(false);
    EventManager::UI::SetCashUI().DetachOwner(&owner);
    EventManager::UI::SetCashUI().Raise(true);
    EXPECT_EQ(seen, (std::vector<bool>{false}));
}

TEST_F(HubTest, Hub_LoggedRaisesNameTheEntryAndPrintItsPayload) {
    struct Case {
        // The raise is wrapped in a function so that it runs inside the loop, after logging has
        // been switched on.
        std::function<void()> raise;
        std::string line;
    };
    // Named enum values print by name, a bool as True and a null pointer as null. An entry without
    // a payload prints just its own name.
    const std::vector<Case> cases = {
        {[] {
             EventManager::Interactions::ItemUseEvent.Raise(ItemType::FilledMug,
                                                            InteractionTarget::CoffeeMachine);
         },
         "event: Interactions.ItemUseEvent FilledMug CoffeeMachine"},
        {[] { EventManager::Powerups::OnPowerupStart.Raise(PowerupType::GarbageToss); },
         "event: Powerups.OnPowerupStart GarbageToss"},
        {[] { EventManager::UI::OpenPanel.Raise(UIPanels::UI_XpRoad, CanvasType::Overlay); },
         "event: UI.OpenPanel UI_XpRoad Overlay"},
        {[] { EventManager::Sounds::PlaySoundOneShotEnum.Raise(SoundEffect::None, 0.5f); },
         "event: Sounds.PlaySoundOneShotEnum None 0.5"},
        {[] { EventManager::Tasks::CompletedTasksNum.Raise(2, 5); }, "event: Tasks.CompletedTasksNum 2 5"},
        {[] { EventManager::Tasks::OnEmergencyTaskComplete.Raise(nullptr); },
         "event: Tasks.OnEmergencyTaskComplete null"},
        {[] { EventManager::Day::StartDay.Raise(); }, "event: Day.StartDay"},
        {[] { EventManager::UI::SetCashUI().Raise(true); }, "event: UI.SetCashUI True"},
        {[] { EventManager::Areas::OnAreaEnter.Raise(AreaName::Bakyard); },
         "event: Areas.OnAreaEnter Bakyard"},
        {[] { EventManager::Tasks::ShowEmergencyTaskPopup.Raise(TaskCharacter::NONE); },
         "event: Tasks.ShowEmergencyTaskPopup NONE"},
        // A number without a name still prints, as its number.
        {[] { EventManager::Items::HideItem.Raise(static_cast<ItemType>(11)); }, "event: Items.HideItem 11"},
    };
    // This switch is process-wide; FrameworkStatics turns it off again when the fixture goes.
    eng::EventBase::SetLogRaises(true);
    for (const auto& c : cases) {
        c.raise();
        EXPECT_TRUE(tw.log().Saw(c.line)) << c.line;
    }
}

}  // namespace
}  // namespace game::test
