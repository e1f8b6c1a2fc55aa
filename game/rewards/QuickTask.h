#pragma once

#include <string>
#include <vector>

#include "engine/core/DataAsset.h"
#include "game/framework/PowerupType.h"

namespace eng {
template <class C>
class FieldTable;
}  // namespace eng

namespace game {

/// One short power-up the quick-task popup may offer, for coins or, when `isRad`, only for a video.
struct QuickTask {
    /// Sprite name of the activity's picture.
    std::string icon;
    std::string heading;
    std::string brief;
    bool isRad = false;
    int cost = 0;
    /// Offered only on days whose number is at least this.
    int unlockLevel = 1;
    PowerupType type = PowerupType::None;

    static void Reflect(eng::FieldTable<QuickTask>& f);
};

/// The quick tasks, shared by the popup and whoever decides whether to open it.
class QuickTaskList : public eng::DataAsset {
public:
    std::vector<QuickTask> tasks;

    /// Indices of the tasks offered on day number `dayNumber` (1 is the first day), in list order.
    std::vector<size_t> Qualifying(int dayNumber) const;

    static void Reflect(eng::FieldTable<QuickTaskList>& f);
};

}  // namespace game
