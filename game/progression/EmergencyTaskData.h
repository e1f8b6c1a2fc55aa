#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/DataAsset.h"
#include "game/progression/TaskCharacter.h"

namespace eng {
template <class C>
class FieldTable;
}  // namespace eng

namespace game {

class Task;

/// One emergency that can interrupt a day: who asks, what it pays, the task its activity runs and
/// the day tasks during which it must not be offered.
class EmergencyTaskData : public eng::DataAsset {
public:
    /// Title of the running card; empty hides it.
    std::string taskTitle;
    /// Game seconds allowed; 0 means no countdown.
    int timer = 0;
    /// The running card offers a give-up button.
    bool canCancelTask = false;
    /// Who asks for help; also picks the popup's portrait.
    TaskCharacter character = TaskCharacter::NONE;
    std::string taskDescription;
    int cashReward = 0;
    std::shared_ptr<Task> task;
    std::vector<std::shared_ptr<Task>> conflictedTasks;

    TaskCharacter Character() const { return character; }
    const std::string& TaskDescription() const { return taskDescription; }
    int CashReward() const { return cashReward; }
    const std::shared_ptr<Task>& GetTask() const { return task; }
    const std::vector<std::shared_ptr<Task>>& ConflictedTasks() const { return conflictedTasks; }

    static void Reflect(eng::FieldTable<EmergencyTaskData>& f);
};

}  // namespace game
