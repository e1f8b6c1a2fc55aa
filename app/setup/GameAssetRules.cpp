#include "app/setup/GameAssetRules.h"

#include "engine/core/SceneObject.h"
#include "game/framework/UIPanel.h"
#include "game/framework/UIPanels.h"
#include "game/rewards/UI_TutorialCustomization.h"

namespace app {

namespace {
bool IsPanelName(const std::string& name) {
    // The identifiers run 0 to 58 with gaps; a gap has no name.
    for (int i = 0; i < 64; ++i)
        if (const char* n = game::NameOf(static_cast<game::UIPanels>(i)); n && name == n) return true;
    return false;
}
}  // namespace

AssetRules GameAssetRules() {
    AssetRules rules;
    // Without it the panel never reports its close, and game time stays stopped behind it.
    rules.checkTemplate = [](const std::string& name, const eng::SceneObject& root) -> std::string {
        if (!IsPanelName(name) || root.GetComponent<game::UIPanel>()) return {};
        // The HUD creates the customisation tutorial itself: never counted as open, it must not report a
        // close.
        if (name == game::UI_TutorialCustomization::TemplateName) return {};
        return "panel template has no UIPanel on its root";
    };
    return rules;
}

}  // namespace app
