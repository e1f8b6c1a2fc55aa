#pragma once

#include <vector>

#include "engine/core/DataAsset.h"
#include "game/interaction/ItemType.h"

namespace eng {
template <class C>
class FieldTable;
}

namespace game {

/// What a pupil carries through the hall checkpoint, and whether it is allowed.
struct InspectionItemData {
    ItemType type = ItemType::None;
    /// Allowed; a pupil carrying an item that is not safe is guilty.
    bool isSafe = true;

    static void Reflect(eng::FieldTable<InspectionItemData>& f);
};

/// The items of a hall-monitor task: entry i belongs to the task's character i.
class InspectionData : public eng::DataAsset {
public:
    std::vector<InspectionItemData> allItems;

    static void Reflect(eng::FieldTable<InspectionData>& f);
};

}  // namespace game
