#pragma once

#include "game/interaction/InteractionTarget.h"
#include "game/interaction/ItemType.h"
#include "game/progression/TaskCharacter.h"

namespace game {

class BaseInteractable;
class Task;
class TaskData;

/// The tests a household object runs on an activated task to decide whether it concerns it. A task
/// without steps is bad data: it is logged with its asset path and concerns nobody.
struct TaskHooks {
    static const TaskData* FirstStep(const Task& task);
    static const TaskData* LastStep(const Task& task);
    static bool FirstStepTargets(const Task& task, InteractionTarget target);
    static bool FirstStepUses(const Task& task, ItemType item);
    static bool LastStepTargets(const Task& task, InteractionTarget target);
    static bool LastStepUses(const Task& task, ItemType item);
    static bool AnyStepTargets(const Task& task, InteractionTarget target);
    static bool FirstCharacterIs(const Task& task, TaskCharacter character);
    /// The object's first accepted item; an object with none is logged with its path and matches nothing.
    static bool FirstStepUsesFirstRequired(const Task& task, const BaseInteractable& object);
};

}  // namespace game
