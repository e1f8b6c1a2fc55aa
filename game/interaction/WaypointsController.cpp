/*
 * Tracks which waypoints each task has asked for and which of them are hidden in favour of the
 * task in focus. Show and hide events fill and empty the request tables, and a completed step
 * moves the focus. Hiding copies a request into a disabled table and leaves the request in place,
 * so a later restore can compare the two. The focus ends when its task completes or when a step is
 * reset, and the hidden waypoints are then shown again.
 */
#include "game/interaction/WaypointsController.h"

#include <algorithm>

#include "engine/core/Reflection.h"
#include "game/framework/EventManager.h"

namespace game {

namespace {

// Tasks are matched by pointer identity in a linear search. The result is end() when the task has
// no entry; otherwise it refers into the vector, so it must not be used after the table grows or
// shrinks.
template <class V>
auto Find(WaypointsController::TaskTable<V>& table, const WaypointsController::TaskPtr& task) {
    return std::ranges::find_if(table, [&](const auto& e) { return e.first == task; });
}

template <class V>
bool Has(WaypointsController::TaskTable<V>& table, const WaypointsController::TaskPtr& task) {
    return Find(table, task) != table.end();
}

template <class V>
void Remove(WaypointsController::TaskTable<V>& table, const WaypointsController::TaskPtr& task) {
    std::erase_if(table, [&](const auto& e) { return e.first == task; });
}

// Hides the requested waypoint of every task not in progress, once each; a task that asked for another
// one since it was hidden has that one hidden too.
template <class V, class E>
void HideOthers(WaypointsController::TaskTable<V>& requested, WaypointsController::TaskTable<V>& disabled,
                const WaypointsController::TaskPtr& activeTask, E& hide) {
    // Suppose A is in focus and B has requested item X: the first pass records (B, X) and raises
    // the hide, and a second pass finds the same pair and skips it. Listeners must not change the
    // request table during the raise, because this loop is still walking it.
    for (const auto& [task, value] : requested) {
        if (task == activeTask) continue;
        auto hidden = Find(disabled, task);
        if (hidden != disabled.end() && hidden->second == value) continue;
        if (hidden != disabled.end())
            hidden->second = value;
        else
            disabled.emplace_back(task, value);
        hide.RaiseIfHeard(value);
    }
}

// Shows again what each hidden task needs now, not what it needed when it was hidden: its step may
// have moved on or been dropped since.
template <class V, class E>
void ShowCurrent(WaypointsController::TaskTable<V>& requested, WaypointsController::TaskTable<V>& disabled,
                 E& show) {
    // The list is moved out before anything is raised, so a hide recorded during these raises
    // lands in the fresh table and isn't lost. The clear() is there because a moved-from vector
    // has no guaranteed content.
    auto hidden = std::move(disabled);
    disabled.clear();
    for (const auto& entry : hidden) {
        auto current = Find(requested, entry.first);
        if (current != requested.end()) show.RaiseIfHeard(current->second);
    }
}

}  // namespace

// One list serves both attaching and detaching, so each handler added on enable is also removed on
// disable.
void WaypointsController::Bind(bool on) {
    using E = EventManager;
    using W = WaypointsController;
    eng::Hook(on, E::Waypoints::ShowPickUpWaypointTaskBased, this, &W::OnPickWaypointShow);
    eng::Hook(on, E::Waypoints::ShowInteractionTargetWaypointTaskBased, this, &W::OnInteractionWPShow);
    eng::Hook(on, E::Waypoints::HidePickUpWaypointTaskBased, this, &W::OnPickWaypointHide);
    eng::Hook(on, E::Waypoints::HideInteractionTargetWaypointTaskBased, this, &W::OnInteractionWPHide);
    eng::Hook(on, E::Tasks::OnTaskStepCompleted, this, &W::OnTaskStepComplete);
    eng::Hook(on, E::Tasks::OnTaskStepReset, this, &W::OnTaskStepReset);
    eng::Hook(on, E::Tasks::OnTaskCompleted, this, &W::OnTaskComplete);
}

void WaypointsController::DeActivateOtherPickUpWaypoints() {
    HideOthers(pickUpWaypoints, disabledPickUpWaypoints, activeTask,
               EventManager::Waypoints::HidePickUpWaypoint);
}

void WaypointsController::DeActivateOtherInteractionWaypoints() {
    HideOthers(interactionWaypoints, disabledInteractionWaypoints, activeTask,
               EventManager::Waypoints::HideInteractionTargetWaypoint);
}

void WaypointsController::ActivateDisabledPickupWaypoints() {
    ShowCurrent(pickUpWaypoints, disabledPickUpWaypoints, EventManager::Waypoints::ShowPickUpWaypoint);
}

void WaypointsController::ActivateDisabledInteractionWaypoints() {
    ShowCurrent(interactionWaypoints, disabledInteractionWaypoints,
                EventManager::Waypoints::ShowInteractionTargetWaypoint);
}

void WaypointsController::Restore() {
    ActivateDisabledPickupWaypoints();
    ActivateDisabledInteractionWaypoints();
}

void WaypointsController::OnPickWaypointShow(TaskPtr task, ItemType item) {
    // The first request stands: while a task has an entry, another show for it is ignored, even
    // with a different item. The entry has to be removed, for instance by a hide, before a new
    // item can be recorded.
    if (Has(pickUpWaypoints, task)) return;
    pickUpWaypoints.emplace_back(task, item);
    // The plain show has already switched the indicator on; a task not in focus loses it at once.
    if (activeTask && activeTask != task) DeActivateOtherPickUpWaypoints();
}

void WaypointsController::OnInteractionWPShow(TaskPtr task, InteractionTarget target) {
    if (Has(interactionWaypoints, task)) return;
    interactionWaypoints.emplace_back(task, target);
    if (activeTask && activeTask != task) DeActivateOtherInteractionWaypoints();
}

void WaypointsController::OnPickWaypointHide(TaskPtr task, ItemType item) {
    EventManager::Waypoints::HidePickUpWaypoint.RaiseIfHeard(item);
    // Removed before the two calls below; otherwise, for a task not in focus, the entry would
    // count as one more waypoint to hide. A row left in the disabled table brings nothing back,
    // since ShowCurrent looks the task up among the requests.
    Remove(pickUpWaypoints, task);
    DeActivateOtherPickUpWaypoints();
    DeActivateOtherInteractionWaypoints();
}

void WaypointsController::OnInteractionWPHide(TaskPtr task, InteractionTarget target) {
    EventManager::Waypoints::HideInteractionTargetWaypoint.RaiseIfHeard(target);
    Remove(interactionWaypoints, task);
    DeActivateOtherPickUpWaypoints();
    DeActivateOtherInteractionWaypoints();
}

void WaypointsController::OnTaskStepComplete(TaskPtr task, std::shared_ptr<TaskData> /*step*/) {
    // Only the focus moves here. The other tasks' waypoints are hidden later, by the next hide
    // event or by a show from a task not in focus.
    activeTask = std::move(task);
}

void WaypointsController::OnTaskStepReset(TaskPtr task, std::shared_ptr<TaskData> /*step*/) {
    // A reset of any task ends the focus, not just a reset of the focused one. The focus is
    // cleared before the restore, so a show request arriving during it isn't hidden again.
    activeTask = nullptr;
    Restore();
    Remove(interactionWaypoints, task);
}

void WaypointsController::OnTaskComplete(TaskPtr task) {
    // With nothing in focus `activeTask` is null as well, so a null task would pass the comparison
    // below and set off a restore.
    if (!task) return;
    // A finished task needs no waypoint, so nothing of it may come back on a later restore.
    Remove(pickUpWaypoints, task);
    Remove(interactionWaypoints, task);
    Remove(disabledPickUpWaypoints, task);
    Remove(disabledInteractionWaypoints, task);
    // When B completes while A is in focus, B's entries go but the remaining tasks stay hidden
    // until A is done.
    if (task != activeTask) return;
    activeTask = nullptr;
    Restore();
}

void WaypointsController::Reflect(eng::FieldTable<WaypointsController>&) {}

}  // namespace game
