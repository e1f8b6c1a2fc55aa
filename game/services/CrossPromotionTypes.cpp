/*
 * Registers the event names first and then the four house-ad components, each as an eng::Behaviour
 * under its class name.
 */
#include "game/services/CrossPromotionTypes.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Reflection.h"
#include "game/services/CPAdTimer.h"
#include "game/services/CPEventsHandler.h"
#include "game/services/CrossPromotionPanel.h"
#include "game/services/CrossPromotionPanelSmall.h"
#include "game/services/CrossPromotionTileSlot.h"

namespace game {

void RegisterCrossPromotionTypes() {
    RegisterCPEventsNames();
    auto& r = eng::TypeRegistry::Instance();
    // The string is what identifies the type to the registry, so renaming it breaks data that
    // refers to the old name.
    r.Register<CPAdTimer, eng::Behaviour>("CPAdTimer");
    r.Register<CrossPromotionPanel, eng::Behaviour>("CrossPromotionPanel");
    r.Register<CrossPromotionPanelSmall, eng::Behaviour>("CrossPromotionPanelSmall");
    r.Register<CrossPromotionTileSlot, eng::Behaviour>("CrossPromotionTileSlot");
}

}  // namespace game
