#include "game/interaction/InteractionTypes.h"

#include "game/interaction/AreaName.h"
#include "game/interaction/InteractionTarget.h"
#include "game/interaction/ItemType.h"

namespace game {

void RegisterInteractionTypes() {
    static bool done = false;
    if (done) return;
    done = true;
    RegisterItemTypeNames();
    RegisterInteractionTargetNames();
    RegisterAreaNameNames();
}

}  // namespace game
