#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "game/interaction/InteractionTarget.h"
#include "game/interaction/ItemType.h"
#include "game/progression/Task.h"
#include "game/progression/TaskCharacter.h"
#include "game/progression/TaskData.h"
#include "game/progression/TaskType.h"

namespace game::test {

/// A step made in code, with optional previous steps it implies.
inline std::shared_ptr<TaskData> MakeStep(TaskType type, ItemType item,
                                          InteractionTarget target = InteractionTarget::None,
                                          std::vector<std::shared_ptr<TaskData>> previous = {}) {
    auto s = std::make_shared<TaskData>();
    s->taskType = type;
    s->interactionItem = item;
    s->interactionTarget = target;
    s->previousSteps = std::move(previous);
    return s;
}

/// A task made in code; its characters carry no character data.
inline std::shared_ptr<Task> MakeTask(std::vector<std::shared_ptr<TaskData>> steps,
                                      std::vector<TaskCharacter> characters = {}, bool autoQueue = true) {
    auto t = std::make_shared<Task>();
    t->taskData = std::move(steps);
    for (auto c : characters)
        t->taskCharacters.push_back({c, nullptr});
    t->canAutoQueue = autoQueue;
    return t;
}

}  // namespace game::test
