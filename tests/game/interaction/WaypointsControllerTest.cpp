/*
 * Checks how the controller decides which tasks' waypoints stay on while one task is in progress.
 * Static helpers raise the task system's events, and handlers on the plain show and hide events
 * keep the names of the indicators now on in one set. The controller answers task-based requests
 * and step, reset and completion events by raising plain show and hide events of its own, which
 * the same set picks up. Each case compares that set after a played sequence and then requires the
 * controller's own records to be empty.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "game/interaction/WaypointsController.h"
#include "game/progression/Task.h"
#include "game/progression/TaskData.h"
#include "tests/game/interaction/InteractionTestSupport.h"

namespace game::test {
namespace {

using TaskPtr = std::shared_ptr<Task>;

/// The controller between the task system's raises and stand-in registries that keep the set of
/// indicators switched on.
class WaypointsControllerTest : public InteractionTest {
public:
    WaypointsControllerTest() {
        controller = world().CreateObject("WaypointsController")->AddComponent<WaypointsController>();
        using W = EventManager::Waypoints;
        // Kinds and targets are stored by name in one set, so a repeated show has no effect and a
        // hide of an absent name does nothing.
        W::ShowPickUpWaypoint.Attach(this, [this](ItemType i) { visible.insert(ToString(i)); });
        W::HidePickUpWaypoint.Attach(this, [this](ItemType i) { visible.erase(ToString(i)); });
        W::ShowInteractionTargetWaypoint.Attach(this,
                                                [this](InteractionTarget x) { visible.insert(ToString(x)); });
        W::HideInteractionTargetWaypoint.Attach(this,
                                                [this](InteractionTarget x) { visible.erase(ToString(x)); });
    }

    // The task system's order: the plain entry first, then the task-based one.
    static void Show(const TaskPtr& t, ItemType i) {
        // The order matters: the task-based raise lets the controller hide the waypoint at once,
        // and a plain raise coming after it would put the name back in the set.
        EventManager::Waypoints::ShowPickUpWaypoint.Raise(i);
        EventManager::Waypoints::ShowPickUpWaypointTaskBased.Raise(t, i);
    }
    static void Show(const TaskPtr& t, InteractionTarget x) {
        EventManager::Waypoints::ShowInteractionTargetWaypoint.Raise(x);
        EventManager::Waypoints::ShowInteractionTargetWaypointTaskBased.Raise(t, x);
    }
    static void Hide(const TaskPtr& t, ItemType i) {
        EventManager::Waypoints::HidePickUpWaypoint.Raise(i);
        EventManager::Waypoints::HidePickUpWaypointTaskBased.Raise(t, i);
    }
    static void Hide(const TaskPtr& t, InteractionTarget x) {
        EventManager::Waypoints::HideInteractionTargetWaypoint.Raise(x);
        EventManager::Waypoints::HideInteractionTargetWaypointTaskBased.Raise(t, x);
    }
    // A step done: the completion first, then its waypoint goes.
    template <class K>
    static void StepDone(const TaskPtr& t, K key) {
        // The completion makes this task the one in progress, and the other tasks' waypoints are
        // hidden then.
        EventManager::Tasks::OnTaskStepCompleted.Raise(t, nullptr);
        Hide(t, key);
    }
    // The held item dropped: every waypoint of the task goes, the reset comes, the item's shows again.
    static void Dropped(const TaskPtr& t, ItemType i, InteractionTarget next) {
        Hide(t, i);
        Hide(t, next);
        // The reset ends the in-progress state, so other tasks' hidden waypoints come back before
        // the item is shown again.
        EventManager::Tasks::OnTaskStepReset.Raise(t, nullptr);
        Show(t, i);
    }
    static void Completed(const TaskPtr& t) { EventManager::Tasks::OnTaskCompleted.Raise(t); }

    WaypointsController* controller = nullptr;
    std::set<std::string> visible;
};

TEST_F(WaypointsControllerTest, Bookkeeping_KeepsOnlyTheTaskInProgressPointedAt) {
    using I = ItemType;
    using X = InteractionTarget;
    struct Case {
        const char* name;
        std::function<void(const TaskPtr& a, const TaskPtr& b)> play;
        std::set<std::string> visible;
    };
    const Case cases[] = {
        {"no task in progress: every active task's waypoint shows",
         [](auto& a, auto& b) {
             Show(a, I::EmptyMug);
             Show(b, I::Book);
         },
         {"EmptyMug", "Book"}},
        {"a step of A hides B's waypoint",
         [](auto& a, auto& b) {
             Show(a, I::EmptyMug);
             Show(b, I::Book);
             // Both names are on before this. The completed step makes A the task in progress and
             // hides Book, the hide takes EmptyMug, and the last show adds DiningTable.
             StepDone(a, I::EmptyMug);
             Show(a, X::DiningTable);
         },
         {"DiningTable"}},
        {"A completing brings B's waypoint back",
         [](auto& a, auto& b) {
             Show(a, I::EmptyMug);
             Show(b, I::Book);
             StepDone(a, I::EmptyMug);
             Show(a, X::DiningTable);
             StepDone(a, X::DiningTable);
             // Completing A ends the in-progress state, and Book, held back since A's first step,
             // is shown again.
             Completed(a);
         },
         {"Book"}},
        {"a task activated while another is in progress is hidden at once",
         [](auto& a, auto& b) {
             Show(a, I::EmptyMug);
             StepDone(a, I::EmptyMug);
             Show(a, X::DiningTable);
             // The plain raise adds Book, and the controller takes it out again during the
             // task-based raise.
             Show(b, I::Book);
         },
         {"DiningTable"}},
        {"a dropped item brings every hidden waypoint back",
         [](auto& a, auto& b) {
             Show(a, I::EmptyMug);
             Show(b, I::Book);
             StepDone(a, I::EmptyMug);
             Show(a, X::DiningTable);
             Dropped(a, I::EmptyMug, X::DiningTable);
         },
         {"EmptyMug", "Book"}},
        {"a second request of one kind for a task is not recorded, and its indicator stays on",
         [](auto& a, auto& b) {
             Show(a, I::EmptyMug);
             Show(a, I::Book);
             // EmptyMug alone was recorded for A, so B's step hides that one and Book stays.
             // BeachBall was not on, so its hide removes nothing.
             StepDone(b, I::BeachBall);
         },
         {"Book"}},
        {"completing a task not in progress changes nothing",
         [](auto& a, auto& b) {
             Show(a, I::EmptyMug);
             Show(b, I::Book);
             StepDone(a, I::EmptyMug);
             Show(a, X::DiningTable);
             Completed(b);
         },
         {"DiningTable"}},
        {"the task in progress keeps its pick-up waypoint when another pick-up task arrives",
         [](auto& a, auto& b) {
             EventManager::Tasks::OnTaskStepCompleted.Raise(a, nullptr);  // a step with no waypoint
             Show(a, I::Book);
             Show(b, I::EmptyMug);
         },
         {"Book"}},
        {"a task finished while hidden does not come back",
         [](auto& a, auto& b) {
             Show(b, I::Book);
             StepDone(a, I::EmptyMug);
             Show(a, X::DiningTable);
             // Completing B drops its hidden entry too, so A's completion has nothing to bring
             // back.
             Completed(b);  // finished by other means, say an emergency
             StepDone(a, X::DiningTable);
             Completed(a);
         },
         {}},
        {"a hidden task shows what it needs now, not what it needed when hidden",
         [](auto& a, auto& b) {
             Show(b, I::Book);
             StepDone(a, I::EmptyMug);
             Show(a, X::DiningTable);
             // B moves on while hidden: its pick-up request is withdrawn and another made.
             EventManager::Waypoints::HidePickUpWaypointTaskBased.Raise(b, I::Book);
             Show(b, I::BeachBall);
             // A completes without its own hide, so DiningTable is still in the set beside
             // BeachBall, B's latest request.
             Completed(a);
         },
         {"DiningTable", "BeachBall"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        visible.clear();
        auto a = std::make_shared<Task>(), b = std::make_shared<Task>();
        c.play(a, b);
        EXPECT_EQ(visible, c.visible);
        // Both tasks done leaves nothing behind for the next case.
        Completed(a);
        Completed(b);
        // Cleared by hand, so the next case starts with no task in progress whatever this one
        // left.
        controller->activeTask = nullptr;
        EXPECT_TRUE(controller->pickUpWaypoints.empty());
        EXPECT_TRUE(controller->disabledPickUpWaypoints.empty());
        EXPECT_TRUE(controller->interactionWaypoints.empty());
        EXPECT_TRUE(controller->disabledInteractionWaypoints.empty());
    }
}

TEST_F(WaypointsControllerTest, Inactive_AnswersNothing) {
    controller->gameObject().SetActive(false);
    auto a = std::make_shared<Task>(), b = std::make_shared<Task>();
    Show(a, ItemType::EmptyMug);
    // An active controller would make A the task in progress here and hide B's Book below.
    // Inactive, it does not react, and the set changes through the plain raises alone.
    StepDone(a, ItemType::EmptyMug);
    Show(b, ItemType::Book);
    EXPECT_EQ(visible, (std::set<std::string>{"Book"}));
    EXPECT_TRUE(controller->pickUpWaypoints.empty());
}

}  // namespace
}  // namespace game::test
