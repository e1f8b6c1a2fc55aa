/*
 * Prepares the process for a run, before main creates a backend or starts the game. Engine and
 * game types go into their registries first, then the cutscene player gets its callback for the
 * hands, then the script commands are added, and last a loopback server is started for the
 * campaign files. The results live in static state (the registries, the cutscene hook and the
 * campaign endpoint), except for the server, which belongs to the caller.
 */
#include "app/setup/AppSetup.h"

#include "app/setup/CharacterScenarioCommands.h"
#include "app/setup/ComponentScenarioCommands.h"
#include "app/setup/PlayerScenarioCommands.h"
#include "app/setup/ProgressScenarioCommands.h"
#include "app/setup/RewardScenarioCommands.h"
#include "app/setup/WalkthroughScenarioCommands.h"
#include "engine/backend/EngineTypes.h"
#include "engine/platform/LoopbackFileServer.h"
#include "engine/scene/AssetPaths.h"
#include "game/framework/FrameworkTypes.h"
#include "game/framework/GameManager.h"
#include "game/household/HouseholdTypes.h"
#include "game/interaction/InteractionTypes.h"
#include "game/minigames/MinigamesTypes.h"
#include "game/player/PlayerInteractionHandler.h"
#include "game/player/PlayerTypes.h"
#include "game/powerups/PowerupsTypes.h"
#include "game/progression/CutsceneManager.h"
#include "game/progression/EmergencyTypes.h"
#include "game/progression/OnboardingTypes.h"
#include "game/progression/ProgressionTypes.h"
#include "game/rewards/RewardsTypes.h"
#include "game/school/SchoolTypes.h"
#include "game/screens/StartupTypes.h"
#include "game/screens/UI_HUDTypes.h"
#include "game/services/CrossPromotionServer.h"
#include "game/services/ServicesTypes.h"

namespace app {

namespace {

// The cutscene player sits below the player's library, so the app hands it the player's hands.
void ShowHandsForCutscenes(bool show) {
    // Each link of this chain can be null, for instance while no game manager exists. A null is
    // carried down to `hands`, and the call then does nothing.
    game::GameManager* game = game::GameManager::Instance();
    game::PlayerReferenceManager* player = game ? game->PlayerReferenceManager.Get() : nullptr;
    game::PlayerInteractionHandler* hands = player ? player->playerInteractionHandler.Get() : nullptr;
    if (!hands) return;
    if (show)
        hands->EnableHands();
    else
        hands->DisableHands();
}
}  // namespace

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
    game::RegisterSchoolTypes();
    game::RegisterOnboardingTypes();
    game::RegisterHouseholdTypes();
    game::RegisterPowerupsTypes();
    game::RegisterEmergencyTypes();
    // Setting the hook needs no player to exist yet: the function looks the player up each time it
    // is called, so it also follows a player that has been replaced.
    game::CutsceneManager::showHands = ShowHandsForCutscenes;
}

void RegisterScenarioCommands() {
    // Call this once per process: the character, player and reward commands return early on a
    // second call, but the component and progress commands would be registered again.
    game::RegisterPlayerScenarioCommands();
    game::RegisterCharacterScenarioCommands();
    RegisterComponentScenarioCommands();
    RegisterProgressScenarioCommands();
    RegisterRewardScenarioCommands();
    RegisterWalkthroughScenarioCommands();
}

std::unique_ptr<eng::LoopbackFileServer> StartLocalCampaignServer() {
    auto server = std::make_unique<eng::LoopbackFileServer>();
    // On failure the endpoint keeps the value it had and the caller gets null; main carries on
    // either way.
    if (!server->Start(eng::Assets::Path("campaigns"), game::CrossPromotionServer::kObjectPath))
        return nullptr;
    // The endpoint is static and is not reset here when the server goes away, so the caller has to
    // keep the returned pointer for as long as campaigns may be fetched. main holds it until
    // RunGame returns.
    game::CrossPromotionServer::endpoint = server->Origin();
    return server;
}

}  // namespace app
