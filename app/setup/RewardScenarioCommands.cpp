#include "app/setup/RewardScenarioCommands.h"

#include "engine/backend/ScenarioScript.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/platform/Reachability.h"
#include "game/framework/EventManager.h"
#include "game/framework/UtilityClass.h"
#include "game/player/MovementController.h"
#include "game/rewards/OfferGrant.h"

namespace app {

void GrantItem(const std::string& itemId) {
    game::OfferGrant::GrantItem(itemId);
}

bool GrantPet(eng::World& world, const std::string& itemId) {
    auto* player = world.FindObjectOfType<game::MovementController>();
    if (!player) return false;
    eng::SceneObject* spot = world.CreateObject("PetArrivalSpot");
    const eng::Transform& body = player->transform();
    spot->transform().SetPosition(body.position() + body.forward() * 2.f);
    game::EventManager::Pet::InstantiateGameplayrAdPet.Raise(itemId, &spot->transform());
    world.Destroy(spot);
    game::UtilityClass::SetItemState(itemId, game::ItemState::Selected);
    game::UtilityClass::SaveData();
    return true;
}

void RegisterRewardScenarioCommands() {
    static bool done = false;
    if (done) return;
    done = true;
    eng::ScenarioScript::RegisterCommand(
        "grant", [](eng::World&, const eng::ScenarioScript::Command& cmd, int, std::string& error) {
            if (cmd.args.size() != 1)
                error = "grant needs one item id";
            else
                GrantItem(cmd.args[0]);
            return true;
        });
    eng::ScenarioScript::RegisterCommand(
        "grant-pet", [](eng::World& world, const eng::ScenarioScript::Command& cmd, int, std::string& error) {
            if (cmd.args.size() != 1)
                error = "grant-pet needs one pet item id";
            else if (!GrantPet(world, cmd.args[0]))
                error = "grant-pet: no player in the scene";
            return true;
        });
    // The device's network going away or coming back, as the platform's reachability reports it.
    eng::ScenarioScript::RegisterCommand(
        "network", [](eng::World&, const eng::ScenarioScript::Command& cmd, int, std::string& error) {
            if (cmd.args.size() != 1 || (cmd.args[0] != "on" && cmd.args[0] != "off"))
                error = "network needs on or off";
            else
                eng::Reachability::SetOverride(cmd.args[0] == "on"
                                                   ? eng::NetworkReachability::ReachableViaLocalAreaNetwork
                                                   : eng::NetworkReachability::NotReachable);
            return true;
        });
}

}  // namespace app
