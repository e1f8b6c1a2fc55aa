/*
 * Fills the type registry with the progression enumerations, data types and behaviours, so that
 * they can be looked up by name. It also connects two hooks on the item side, which let that code
 * ask about a task's steps without walking the task itself. RegisterProgressionTypes does all of
 * it in one pass, and later calls return at once.
 */
#include "game/progression/ProgressionTypes.h"

#include "engine/core/Behaviour.h"
#include "engine/core/CoreTypes.h"
#include "engine/core/Reflection.h"
#include "game/framework/GameEnumNames.h"
#include "game/framework/ParticleType.h"
#include "game/interaction/InteractionTarget.h"
#include "game/interaction/ItemManager.h"
#include "game/interaction/ItemType.h"
#include "game/interaction/PickableFeeder.h"
#include "game/progression/AIData.h"
#include "game/progression/CharacterTypes.h"
#include "game/progression/CutScene.h"
#include "game/progression/CutsceneManager.h"
#include "game/progression/CutsceneSnap.h"
#include "game/progression/DayData.h"
#include "game/progression/DayTypes.h"
#include "game/progression/Expression.h"
#include "game/progression/InteractableDrinkSelf.h"
#include "game/progression/Task.h"
#include "game/progression/TaskCharacter.h"
#include "game/progression/TaskData.h"
#include "game/progression/TaskManager.h"
#include "game/progression/TaskMiniGameType.h"
#include "game/progression/TaskPanelTypes.h"
#include "game/progression/TaskStepGraph.h"
#include "game/progression/TaskType.h"

namespace game {

GAME_ENUM_NAMES(TaskCharacter, GAME_TASK_CHARACTER_VALUES)
GAME_ENUM_NAMES(CutScene, GAME_CUT_SCENE_VALUES)
GAME_ENUM_NAMES(TaskType, GAME_TASK_TYPE_VALUES)
GAME_ENUM_NAMES(TaskMiniGameType, GAME_TASK_MINI_GAME_TYPE_VALUES)
GAME_ENUM_NAMES(Expression, GAME_EXPRESSION_VALUES)
GAME_ENUM_NAMES(TransitionType, GAME_TRANSITION_TYPE_VALUES)

void RegisterProgressionTypes() {
    static bool done = false;
    if (done) return;
    // Raised before the work starts, so a call that comes back here during registration returns
    // instead of registering everything twice.
    done = true;
    eng::RegisterCoreTypes();
    RegisterTaskCharacterNames();
    RegisterCutSceneNames();
    RegisterTaskTypeNames();
    RegisterTaskMiniGameTypeNames();
    RegisterExpressionNames();
    RegisterItemTypeNames();
    RegisterInteractionTargetNames();
    RegisterParticleTypeNames();
    auto& r = eng::TypeRegistry::Instance();
    r.Register<AIData>("AIData");
    // The result of Register goes straight into the cycle check, which ties the check to the
    // TaskData entry.
    RejectStepCyclesOnLoad(r.Register<TaskData>("TaskData"));
    r.Register<TaskAi>("TaskAi");
    r.Register<Task>("Task");
    r.Register<DayData>("DayData");
    r.Register<TaskManager, eng::Behaviour>("TaskManager");
    r.Register<InteractableDrinkSelf, eng::Behaviour>("InteractableDrinkSelf");
    RegisterDayTypes();
    RegisterTaskPanelTypes();
    RegisterCharacterTypes();
    RegisterTransitionTypeNames();
    r.Register<CharacterState>("CharacterState");
    r.Register<CutsceneSnap>("CutsceneSnap");
    r.Register<CutsceneManager, eng::Behaviour>("CutsceneManager");
    // The item registry brings back what an activated task will ask the player to pick up.
    ItemManager::pickUpItemsOfTask = [](const Task& task) {
        // Keeps step order and repeats: two PickUp steps for the same item give two entries. Null
        // steps and steps whose item is None are skipped, so a task without pick-ups gives an
        // empty list.
        std::vector<ItemType> items;
        for (const auto& step : task.taskData)
            if (step && step->GetTaskType() == TaskType::PickUp && step->GetItemType() != ItemType::None)
                items.push_back(step->GetItemType());
        return items;
    };
    // Looks at the first step alone and does not test its type, so a first step that is not a
    // PickUp still reports its item. An empty task or a null first step gives None.
    PickableWaterFeeder::firstStepItemOfTask = [](const Task& task) {
        const auto& steps = task.taskData;
        return steps.empty() || !steps.front() ? ItemType::None : steps.front()->GetItemType();
    };
}

}  // namespace game
