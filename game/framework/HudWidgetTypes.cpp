#include "game/framework/HudWidgetTypes.h"

#include "engine/core/Behaviour.h"
#include "engine/core/CoreTypes.h"
#include "engine/core/Reflection.h"
#include "game/framework/ButtonPointerDownListener.h"
#include "game/framework/CrosshairManager.h"
#include "game/framework/PromptManager.h"
#include "game/framework/UIProcessBar.h"
#include "game/framework/UrgencyUI.h"

namespace game {

void RegisterHudWidgetTypes() {
    static bool done = false;
    if (done) return;
    done = true;
    eng::RegisterCoreTypes();
    auto& r = eng::TypeRegistry::Instance();
    r.Register<PromptManager, eng::Behaviour>("PromptManager");
    r.Register<CrosshairManager, eng::Behaviour>("CrosshairManager");
    r.Register<UIProcessBar, eng::Behaviour>("UIProcessBar");
    r.Register<ButtonPointerDownListener, eng::Behaviour>("ButtonPointerDownListener");
    r.Register<UrgencyUI>("UrgencyUI");
}

}  // namespace game
