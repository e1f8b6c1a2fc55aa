#include "game/household/HouseholdTypes.h"

#include "engine/core/Reflection.h"
#include "game/household/InteractableBabyChair.h"
#include "game/household/InteractableBin.h"
#include "game/household/InteractableGroceryShelf.h"
#include "game/household/InteractableSelfieZone.h"
#include "game/household/InteractableShoeRack.h"
#include "game/household/InteractableToyBox.h"
#include "game/household/InteractableWaterDispenser.h"
#include "game/household/Interactable_DogBowl.h"
#include "game/interaction/BaseInteractable.h"
#include "game/interaction/InteractionTypes.h"

namespace game {

void RegisterHouseholdTypes() {
    RegisterInteractionTypes();
    auto& r = eng::TypeRegistry::Instance();
    r.Register<InteractableBabyChair, BaseInteractable>("InteractableBabyChair");
    r.Register<InteractableShoeRack, BaseInteractable>("InteractableShoeRack");
    r.Register<InteractableToyBox, BaseInteractable>("InteractableToyBox");
    r.Register<InteractableBin, BaseInteractable>("InteractableBin");
    r.Register<InteractableGroceryShelf, BaseInteractable>("InteractableGroceryShelf");
    r.Register<InteractableWaterDispenser, BaseInteractable>("InteractableWaterDispenser");
    r.Register<Interactable_DogBowl, BaseInteractable>("Interactable_DogBowl");
    r.Register<InteractableSelfieZone, BaseInteractable>("InteractableSelfieZone");
}

}  // namespace game
