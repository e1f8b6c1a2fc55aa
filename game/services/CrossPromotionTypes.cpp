#include "game/services/CrossPromotionTypes.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Reflection.h"
#include "game/services/CPAdTimer.h"
#include "game/services/CPEventsHandler.h"
#include "game/services/CrossPromotionPanel.h"
#include "game/services/CrossPromotionPanelSmall.h"

namespace game {

void RegisterCrossPromotionTypes() {
    RegisterCPEventsNames();
    auto& r = eng::TypeRegistry::Instance();
    r.Register<CPAdTimer, eng::Behaviour>("CPAdTimer");
    r.Register<CrossPromotionPanel, eng::Behaviour>("CrossPromotionPanel");
    r.Register<CrossPromotionPanelSmall, eng::Behaviour>("CrossPromotionPanelSmall");
}

}  // namespace game
