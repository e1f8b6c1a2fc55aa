/*
 * Checks that a wait predicate may stop its own routine, even by destroying the object that owns
 * it, while the scheduler is polling, and that the other routines still resume in order. Each
 * Waiter starts its routine in Start and waits for g_open. The test opens that gate and arms
 * g_stop between two frames, so the stop happens inside a predicate during the second one. The
 * globals outlive a test, so each test sets the ones it depends on.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/World.h"
#include "tests/support/TestWorld.h"

namespace eng {
namespace {

std::vector<std::string> g_resumed;
bool g_open = false;
// Run once by the waiter named g_stopper from inside its predicate.
std::string g_stopper;
std::function<void(class Waiter&)> g_stop;

// Waits on a predicate that may stop routines, then records that it resumed.
class Waiter : public Behaviour {
public:
    std::string label;
    RoutineHandle handle;

    Routine WaitThenRecord() {
        // A named predicate: a lambda temporary inside the co_await trips a compiler bug.
        std::function<bool()> ready = [this, label = label] {
            // The label here is the lambda's own copy, not the member, so it doesn't depend on the
            // Waiter that the stop may destroy. The exchange empties g_stop before calling it, so
            // the stop runs once.
            if (label == g_stopper && g_stop) std::exchange(g_stop, nullptr)(*this);
            // Reads its own captured state after the stop, as real predicates do.
            return g_open && !label.empty();
        };
        co_await Until(ready);
        g_resumed.push_back(label);
    }

protected:
    void Start() override { handle = StartRoutine(WaitThenRecord()); }
};

struct StopCase {
    const char* name;
    std::function<void(Waiter&)> stop;
};

class RoutinePredicateStopTest : public ::testing::TestWithParam<StopCase> {};

TEST_P(RoutinePredicateStopTest, Routine_PredicateThatStopsItsRoutineLeavesTheOthersRunning) {
    test::TestWorld tw;
    g_resumed.clear();
    g_open = false;
    g_stopper = "stopper";
    g_stop = nullptr;
    for (const char* label : {"first", "stopper", "second", "third"})
        tw.world().CreateObject(label)->AddComponent<Waiter>()->label = label;
    // Runs Start on all four objects; the gate is shut, so all four routines stay waiting.
    tw.Step();
    ASSERT_EQ(tw.world().routines().Count(), 4u);
    g_open = true;
    // With the gate already open, the stopper's predicate returns true right after stopping its
    // routine, and that routine must still not resume.
    g_stop = GetParam().stop;
    tw.Step();
    EXPECT_EQ(g_resumed, (std::vector<std::string>{"first", "second", "third"}));
    EXPECT_EQ(tw.world().routines().Count(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RoutinePredicateStopTest,
    ::testing::Values(StopCase{"StopsItsOwnRoutine", [](Waiter& w) { w.StopRoutine(w.handle); }},
                      StopCase{"StopsAllOfItsOwners", [](Waiter& w) { w.StopAllRoutines(); }},
                      StopCase{"DeactivatesItsOwner", [](Waiter& w) { w.gameObject().SetActive(false); }},
                      StopCase{"DestroysItsOwner",
                               [](Waiter& w) { w.world().DestroyImmediate(&w.gameObject()); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RoutineStartTest, Routine_OnAnInactiveObjectLogsAnErrorAndStartsNothing) {
    test::TestWorld tw;
    g_open = false;
    SceneObject* o = tw.world().CreateObject("Sleeper");
    auto* w = o->AddComponent<Waiter>();
    o->SetActive(false);
    EXPECT_FALSE(w->StartRoutine(w->WaitThenRecord()));
    EXPECT_EQ(tw.world().routines().Count(), 0u);
    EXPECT_TRUE(tw.log().Saw("Can't start a routine on 'Sleeper': the object is inactive"));
}

}  // namespace
}  // namespace eng
