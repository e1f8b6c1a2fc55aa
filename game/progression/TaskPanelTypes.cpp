/*
 * Fills the shared type registry with the task panel's types under their string names; a
 * function-local flag makes repeat calls return at once.
 */
#include "game/progression/TaskPanelTypes.h"

#include "engine/core/Behaviour.h"
#include "engine/core/CoreTypes.h"
#include "engine/core/Reflection.h"
#include "game/progression/ProgressBar.h"
#include "game/progression/ProgressIcon.h"
#include "game/progression/UITask.h"
#include "game/progression/UITaskBar.h"
#include "game/progression/UITaskManager.h"

namespace game {

void RegisterTaskPanelTypes() {
    static bool done = false;
    if (done) return;
    done = true;
    // Core types go in ahead of the five components below, which name eng::Behaviour as their
    // base.
    eng::RegisterCoreTypes();
    auto& r = eng::TypeRegistry::Instance();
    r.Register<UI_TasksExpansion>("UI_TasksExpansion");
    r.Register<UITaskBar, eng::Behaviour>("UITaskBar");
    r.Register<UITask, eng::Behaviour>("UITask");
    r.Register<UITaskManager, eng::Behaviour>("UITaskManager");
    r.Register<ProgressIcon, eng::Behaviour>("ProgressIcon");
    r.Register<ProgressBar, eng::Behaviour>("ProgressBar");
}

}  // namespace game
