/*
 * Registers the station, its pet variant, the station registry, the zone and the pet's arrival
 * point with the type registry, and does so once however often it is called.
 */
#include "game/minigames/MinigamesTypes.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Reflection.h"
#include "game/framework/GameEnumNames.h"
#include "game/framework/PowerupType.h"
#include "game/minigames/InteractableItem.h"
#include "game/minigames/InteractableItemsManager.h"
#include "game/minigames/InteractablePet.h"
#include "game/minigames/Pet_3D.h"
#include "game/minigames/StationZone.h"

namespace game {

void RegisterMinigamesTypes() {
    static bool done = false;
    if (done) return;
    // Set before the registrations, so a nested call on the same thread would return at once.
    done = true;
    auto& r = eng::TypeRegistry::Instance();
    r.Register<InteractableItem, eng::Behaviour>("InteractableItem");
    // Follows InteractableItem, the base it names.
    r.Register<InteractablePet, InteractableItem>("InteractablePet");
    r.Register<InteractableItemsManager, eng::Behaviour>("InteractableItemsManager");
    r.Register<StationZone, eng::Behaviour>("StationZone");
    r.Register<Pet_3D, eng::Behaviour>("Pet_3D");
}

}  // namespace game
