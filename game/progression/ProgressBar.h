#pragma once

#include "engine/core/Behaviour.h"

namespace game {

/// The HUD's day-progress widget.
class ProgressBar : public eng::Behaviour {
public:
    void SetupProgress(int totalTasks, int dayNo);
    void CompleteTask();
};

}  // namespace game
