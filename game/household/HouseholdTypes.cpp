#include "game/household/HouseholdTypes.h"

#include "engine/core/Reflection.h"
#include "game/household/InteractableBabyChair.h"
#include "game/interaction/BaseInteractable.h"
#include "game/interaction/InteractionTypes.h"

namespace game {

void RegisterHouseholdTypes() {
    RegisterInteractionTypes();
    auto& r = eng::TypeRegistry::Instance();
    r.Register<InteractableBabyChair, BaseInteractable>("InteractableBabyChair");
}

}  // namespace game
