/*
 * Lets a scenario hand out rewards, open panels and switch the network state without playing up to
 * them. The handlers check their arguments and then pass the work on to the game's own grant code,
 * events and saved item states, or to the engine's reachability override. Only the pet grant needs
 * something from the world, namely a player to place the pet by. Problems are reported through
 * `error`, and the handlers return true either way.
 */
#include "app/setup/RewardScenarioCommands.h"

#include "engine/backend/ScenarioScript.h"
#include "engine/core/Reflection.h"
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
    // Checked before anything else happens, so without a player no pet is created and nothing is
    // selected or saved.
    if (!player) return false;
    // The event takes a transform rather than a position, so a temporary object is made to carry
    // the spot.
    eng::SceneObject* spot = world.CreateObject("PetArrivalSpot");
    const eng::Transform& body = player->transform();
    // A player at the origin facing +Z gets the pet at (0, 0, 2), at the height of the player's
    // own position.
    spot->transform().SetPosition(body.position() + body.forward() * 2.f);
    game::EventManager::Pet::InstantiateGameplayrAdPet.Raise(itemId, &spot->transform());
    // The spot lasts only for the event, so a listener must take what it needs from the transform
    // during the call and not keep the pointer.
    world.Destroy(spot);
    // The state is set before SaveData so that the save includes the selection.
    game::UtilityClass::SetItemState(itemId, game::ItemState::Selected);
    game::UtilityClass::SaveData();
    return true;
}

namespace {
// Turns an enum value's registered name into the value. If the enum isn't registered or has no
// such name, it returns false and leaves `out` untouched.
template <class E>
bool ParseName(const std::string& name, E& out) {
    const eng::EnumRegistry::Info* info = eng::EnumRegistry::Instance().Find<E>();
    const long long* v = info ? info->ValueOf(name) : nullptr;
    if (v) out = static_cast<E>(*v);
    return v != nullptr;
}
}  // namespace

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
    // What the F1 overlay's panel buttons do.
    eng::ScenarioScript::RegisterCommand(
        "open-panel", [](eng::World&, const eng::ScenarioScript::Command& cmd, int, std::string& error) {
            game::UIPanels panel{};
            game::CanvasType canvas{};
            // The count comes first because the parses read args[0] and args[1]. Nothing is raised
            // unless both names are known: `open-panel UI_RelaxPanel Overlay` raises the same
            // event as the "Relax panel" button.
            if (cmd.args.size() != 2 || !ParseName(cmd.args[0], panel) || !ParseName(cmd.args[1], canvas))
                error = "open-panel needs a panel name and ScreenSpace or Overlay";
            else
                game::EventManager::UI::OpenPanel.Raise(panel, canvas);
            return true;
        });
    // The device's network going away or coming back, as the platform's reachability reports it.
    eng::ScenarioScript::RegisterCommand(
        "network", [](eng::World&, const eng::ScenarioScript::Command& cmd, int, std::string& error) {
            // Only the exact words are accepted, so a misspelt one leaves the current override as
            // it was.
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
