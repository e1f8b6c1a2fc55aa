#include "game/progression/ProgressionTypes.h"

#include "engine/core/Behaviour.h"
#include "engine/core/CoreTypes.h"
#include "engine/core/Reflection.h"
#include "game/framework/ParticleType.h"
#include "game/interaction/InteractionTarget.h"
#include "game/interaction/ItemType.h"
#include "game/progression/AIData.h"
#include "game/progression/CutScene.h"
#include "game/progression/DayData.h"
#include "game/progression/DayTypes.h"
#include "game/progression/Expression.h"
#include "game/progression/Task.h"
#include "game/progression/TaskCharacter.h"
#include "game/progression/TaskData.h"
#include "game/progression/TaskManager.h"
#include "game/progression/TaskMiniGameType.h"
#include "game/progression/TaskPanelTypes.h"
#include "game/progression/TaskStepGraph.h"
#include "game/progression/TaskType.h"

namespace game {

void RegisterProgressionTypes() {
    static bool done = false;
    if (done) return;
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
    RejectStepCyclesOnLoad(r.Register<TaskData>("TaskData"));
    r.Register<TaskAi>("TaskAi");
    r.Register<Task>("Task");
    r.Register<DayData>("DayData");
    r.Register<TaskManager, eng::Behaviour>("TaskManager");
    RegisterDayTypes();
    RegisterTaskPanelTypes();
}

}  // namespace game
