#pragma once

#include <memory>

#include "engine/core/Behaviour.h"

namespace game {

class Task;

/// Watches for the build-mode tutorial task: points the player at the build-mode button once the task
/// has been active a while, and gives the player back when a task completes.
class BuildModeTask : public eng::Behaviour {
public:
    /// Game seconds between the task's activation and the tutorial.
    static constexpr float kStartDelay = 4.f;
    /// The tutorial is running: closing the build-mode panel reports the task's step.
    static inline bool buildModeTaskActive = false;

    void OnTaskActive(std::shared_ptr<Task> task);
    void StartTask();
    void OnTaskComplete(std::shared_ptr<Task> task);

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace game
