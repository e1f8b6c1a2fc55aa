#pragma once

#include <memory>

namespace eng {
struct TypeInfo;
}  // namespace eng

namespace game {

class TaskData;

/// True when following previous-step links from `step` leads back to a step already on the path.
bool StepGraphHasCycle(const std::shared_ptr<TaskData>& step);

/// Makes a TaskData load fail, naming the asset, when its previous-step links form a loop. Called once
/// at registration, after TaskData's fields are known.
void RejectStepCyclesOnLoad(eng::TypeInfo& taskDataInfo);

}  // namespace game
