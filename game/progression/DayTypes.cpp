/*
 * Makes the day, wallet and experience types known to the type registry by name, after the core
 * and progression types they build on. A static flag lets repeated calls return at once.
 */
#include "game/progression/DayTypes.h"

#include "engine/core/Behaviour.h"
#include "engine/core/CoreTypes.h"
#include "engine/core/Reflection.h"
#include "game/framework/UIPanels.h"
#include "game/progression/CashManager.h"
#include "game/progression/CashManagerText.h"
#include "game/progression/DayManager.h"
#include "game/progression/ExperienceData.h"
#include "game/progression/ProgressionTypes.h"

namespace game {

void RegisterDayTypes() {
    static bool done = false;
    if (done) return;
    // Set before the nested registrations, so a call that comes back here during them ends
    // immediately.
    done = true;
    eng::RegisterCoreTypes();
    // Days and their tasks are the fields DayManager loads; the wallet names its canvas kind.
    RegisterProgressionTypes();
    // Precedes CashManager's registration because its canvas kind is stored by name.
    RegisterCanvasTypeNames();
    auto& r = eng::TypeRegistry::Instance();
    r.Register<LevelExperience>("LevelExperience");
    r.Register<DayTaskExperience>("DayTaskExperience");
    r.Register<ExperienceData>("ExperienceData");
    r.Register<DayManager, eng::Behaviour>("DayManager");
    r.Register<CashManager, eng::Behaviour>("CashManager");
    r.Register<CashText, eng::Behaviour>("CashText");
}

}  // namespace game
