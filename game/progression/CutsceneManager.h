#pragma once

namespace game {

/// What the task characters need of the cutscene player: whether one is running.
struct CutsceneManager {
    static inline bool isCutSceneActive = false;
};

}  // namespace game
