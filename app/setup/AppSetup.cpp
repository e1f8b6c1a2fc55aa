#include "app/setup/AppSetup.h"

#include "engine/backend/EngineTypes.h"
#include "game/framework/FrameworkTypes.h"
#include "game/interaction/InteractionTypes.h"
#include "game/minigames/MinigamesTypes.h"
#include "game/progression/ProgressionTypes.h"
#include "game/rewards/RewardsTypes.h"

namespace app {

void RegisterAllTypes() {
    eng::RegisterEngineTypes();
    game::RegisterFrameworkTypes();
    game::RegisterInteractionTypes();
    game::RegisterProgressionTypes();
    game::RegisterMinigamesTypes();
    game::RegisterRewardsTypes();
}

}  // namespace app
