#pragma once

#include <functional>
#include <vector>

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
};

}  // namespace game
