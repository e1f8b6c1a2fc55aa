#include "app/setup/AppSetup.h"

#include "app/setup/ComponentScenarioCommands.h"
#include "app/setup/PlayerScenarioCommands.h"
#include "app/setup/CharacterScenarioCommands.h"
#include "engine/backend/EngineTypes.h"
#include "engine/platform/LoopbackFileServer.h"
#include "engine/scene/AssetPaths.h"
#include "game/framework/FrameworkTypes.h"
#include "game/interaction/InteractionTypes.h"
#include "game/minigames/MinigamesTypes.h"
#include "game/player/PlayerTypes.h"
#include "game/progression/ProgressionTypes.h"
#include "game/rewards/RewardsTypes.h"
#include "game/screens/StartupTypes.h"
#include "game/screens/UI_HUDTypes.h"
#include "game/services/CrossPromotionServer.h"
#include "game/services/ServicesTypes.h"

namespace app {

void RegisterAllTypes() {
    eng::RegisterEngineTypes();
    game::RegisterFrameworkTypes();
    game::RegisterHudTypes();
    game::RegisterStartupTypes();
    game::RegisterInteractionTypes();
    game::RegisterPlayerTypes();
    game::RegisterProgressionTypes();
    game::RegisterMinigamesTypes();
    game::RegisterRewardsTypes();
    game::RegisterServicesTypes();
}

void RegisterScenarioCommands() {
    game::RegisterPlayerScenarioCommands();
    game::RegisterCharacterScenarioCommands();
    RegisterComponentScenarioCommands();
}

std::unique_ptr<eng::LoopbackFileServer> StartLocalCampaignServer() {
    auto server = std::make_unique<eng::LoopbackFileServer>();
    if (!server->Start(eng::Assets::Path("campaigns"), game::CrossPromotionServer::kObjectPath))
        return nullptr;
    game::CrossPromotionServer::endpoint = server->Origin();
    return server;
}

}  // namespace app
