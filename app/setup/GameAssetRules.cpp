#include "app/setup/GameAssetRules.h"

#include <set>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "game/framework/UIPanel.h"
#include "game/framework/UIPanels.h"
#include "game/interaction/BaseInteractable.h"
#include "game/interaction/ItemType.h"
#include "game/rewards/UI_TutorialCustomization.h"

namespace app {

namespace {
bool IsPanelName(const std::string& name) {
    // The identifiers run 0 to 58 with gaps; a gap has no name.
    for (int i = 0; i < 64; ++i)
        if (const char* n = game::NameOf(static_cast<game::UIPanels>(i)); n && name == n) return true;
    return false;
}

// An object's action runs once for every accepted entry of the held kind, so a repeated entry uses the
// same item twice.
std::string RepeatedAcceptedItem(const eng::SceneObject& root) {
    for (auto* object : root.GetComponentsInChildren<game::BaseInteractable>(true)) {
        std::set<game::ItemType> seen;
        for (game::ItemType item : object->requiredItems)
            if (!seen.insert(item).second)
                return object->transform().Path() + ": requiredItems lists " + game::ToString(item) +
                       " more than once";
    }
    return {};
}
}  // namespace

AssetRules GameAssetRules() {
    AssetRules rules;
    // Without it the panel never reports its close, and game time stays stopped behind it.
    rules.checkTemplate = [](const std::string& name, const eng::SceneObject& root) -> std::string {
        // The HUD creates the customisation tutorial itself: never counted as open, it must not report a
        // close.
        if (IsPanelName(name) && !root.GetComponent<game::UIPanel>() &&
            name != game::UI_TutorialCustomization::TemplateName)
            return "panel template has no UIPanel on its root";
        return RepeatedAcceptedItem(root);
    };
    return rules;
}

}  // namespace app
