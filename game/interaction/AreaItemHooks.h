#pragma once

#include <functional>
#include <vector>

#include "engine/core/Event.h"
#include "game/framework/AreaName.h"

namespace eng {
class Renderer;
}

namespace game {

/// Where props hand their renderers to the home area that shows and hides them. The area manager
/// installs both; until it exists the calls do nothing.
struct AreaItemHooks {
    using Hook = std::function<void(AreaName, const std::vector<eng::Renderer*>&)>;
    static inline Hook registerItem;
    static inline Hook unRegisterItem;

    static void RegisterItem(AreaName area, const std::vector<eng::Renderer*>& renderers) {
        if (registerItem) registerItem(area, renderers);
    }
    static void UnRegisterItem(AreaName area, const std::vector<eng::Renderer*>& renderers) {
        if (unRegisterItem) unRegisterItem(area, renderers);
    }

    // The area manager's open query and its renderer switching, answered by it while it is active;
    // they live here so that code below the player can ask without a reference.
    static inline eng::Query<bool(AreaName)> CheckAreaUnlocked{"AreaManager.CheckAreaUnlocked"};
    static inline eng::Event<AreaName> Initialize{"AreaManager.Initialize"};
    static inline eng::Query<AreaName()> GetCurrentArea{"AreaManager.GetCurrentArea"};
};

}  // namespace game
