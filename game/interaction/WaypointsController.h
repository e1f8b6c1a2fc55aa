#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Behaviour.h"
#include "game/interaction/InteractionTarget.h"
#include "game/interaction/ItemType.h"

namespace eng {
template <class C>
class FieldTable;
}

namespace game {

class Task;
class TaskData;

/// Keeps the player on one task: once a step of a task is done, the other tasks' waypoints are hidden
/// until that task completes or a step is reset. Only bookkeeping; the registries switch the indicators.
class WaypointsController : public eng::Behaviour {
public:
    using TaskPtr = std::shared_ptr<Task>;
    /// One entry per task, in the order they were recorded.
    template <class V>
    using TaskTable = std::vector<std::pair<TaskPtr, V>>;

    TaskTable<ItemType> pickUpWaypoints;
    TaskTable<InteractionTarget> interactionWaypoints;
    TaskTable<ItemType> disabledPickUpWaypoints;
    TaskTable<InteractionTarget> disabledInteractionWaypoints;
    /// The task whose step was completed last, until it completes or a step is reset.
    TaskPtr activeTask;

    void OnPickWaypointShow(TaskPtr task, ItemType item);
    void OnInteractionWPShow(TaskPtr task, InteractionTarget target);
    void OnPickWaypointHide(TaskPtr task, ItemType item);
    void OnInteractionWPHide(TaskPtr task, InteractionTarget target);
    void OnTaskStepComplete(TaskPtr task, std::shared_ptr<TaskData> step);
    void OnTaskStepReset(TaskPtr task, std::shared_ptr<TaskData> step);
    void OnTaskComplete(TaskPtr task);

    static void Reflect(eng::FieldTable<WaypointsController>& f);

protected:
    void OnEnable() override { Bind(true); }
    void OnDisable() override { Bind(false); }

private:
    void Bind(bool on);
    void DeActivateOtherPickUpWaypoints();
    void DeActivateOtherInteractionWaypoints();
    void ActivateDisabledPickupWaypoints();
    void ActivateDisabledInteractionWaypoints();
    void Restore();
};

}  // namespace game
