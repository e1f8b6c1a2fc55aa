#pragma once

#include "engine/core/DataAsset.h"
#include "game/framework/PayloadText.h"

namespace game {

/// One step of a task.
class TaskData : public eng::DataAsset {};

}  // namespace game
