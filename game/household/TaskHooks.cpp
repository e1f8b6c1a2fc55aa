/*
 * Answers whether a task concerns an object by comparing the task's first, last or any step, or
 * its first character, with a target or item. The first and last tests go through StepAt, which
 * deals with a task that has no steps.
 */
#include "game/household/TaskHooks.h"

#include "engine/core/Log.h"
#include "game/interaction/BaseInteractable.h"
#include "game/progression/Task.h"
#include "game/progression/TaskData.h"

namespace game {

namespace {

const TaskData* StepAt(const Task& task, bool last) {
    if (task.taskData.empty()) {
        eng::Log::Warning("{}: a task without steps; no object arms for it", task.assetPath());
        return nullptr;
    }
    // In a one-step task the same step is both first and last. The pointer still belongs to the
    // task, and it can be null when the entry is empty, which is why the tests check it.
    return (last ? task.taskData.back() : task.taskData.front()).get();
}

}  // namespace

const TaskData* TaskHooks::FirstStep(const Task& task) {
    return StepAt(task, false);
}

const TaskData* TaskHooks::LastStep(const Task& task) {
    return StepAt(task, true);
}

bool TaskHooks::FirstStepTargets(const Task& task, InteractionTarget target) {
    const TaskData* step = FirstStep(task);
    return step && step->GetInteractionTarget() == target;
}

bool TaskHooks::FirstStepUses(const Task& task, ItemType item) {
    const TaskData* step = FirstStep(task);
    return step && step->GetItemType() == item;
}

bool TaskHooks::LastStepTargets(const Task& task, InteractionTarget target) {
    const TaskData* step = LastStep(task);
    return step && step->GetInteractionTarget() == target;
}

bool TaskHooks::LastStepUses(const Task& task, ItemType item) {
    const TaskData* step = LastStep(task);
    return step && step->GetItemType() == item;
}

bool TaskHooks::AnyStepTargets(const Task& task, InteractionTarget target) {
    // Empty entries are skipped, and a task without steps gives false with no warning, unlike the
    // first and last tests.
    for (const auto& step : task.taskData)
        if (step && step->GetInteractionTarget() == target) return true;
    return false;
}

bool TaskHooks::FirstCharacterIs(const Task& task, TaskCharacter character) {
    return !task.taskCharacters.empty() && task.taskCharacters.front().character == character;
}

bool TaskHooks::FirstStepUsesFirstRequired(const Task& task, const BaseInteractable& object) {
    if (object.requiredItems.empty()) {
        eng::Log::Warning("{}: accepts no item; its task hook matches nothing", object.transform().Path());
        return false;
    }
    // Later accepted items do not count: an object accepting A then B does not match a task whose
    // first step uses B.
    return FirstStepUses(task, object.requiredItems.front());
}

}  // namespace game
