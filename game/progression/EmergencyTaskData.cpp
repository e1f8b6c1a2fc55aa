/*
 * Binds the fields of an emergency asset to their stored names; the defaults given here repeat the
 * header's initial values.
 */
#include "game/progression/EmergencyTaskData.h"

#include "engine/core/Reflection.h"
#include "game/progression/Task.h"

namespace game {

// A renamed key no longer matches existing assets that use the old name, so both must change
// together.
void EmergencyTaskData::Reflect(eng::FieldTable<EmergencyTaskData>& f) {
    f.Add("taskTitle", &EmergencyTaskData::taskTitle)
        .Add("timer", &EmergencyTaskData::timer, 0)
        .Add("canCancelTask", &EmergencyTaskData::canCancelTask, false)
        .Add("character", &EmergencyTaskData::character, TaskCharacter::NONE)
        .Add("taskDescription", &EmergencyTaskData::taskDescription)
        .Add("cashReward", &EmergencyTaskData::cashReward, 0)
        .Add("task", &EmergencyTaskData::task)
        .Add("conflictedTasks", &EmergencyTaskData::conflictedTasks);
}

}  // namespace game
