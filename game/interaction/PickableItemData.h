#pragma once

#include "engine/core/DataAsset.h"
#include "engine/core/Math.h"
#include "engine/core/Reflection.h"
#include "game/framework/PayloadText.h"
#include "game/interaction/ItemType.h"

namespace game {

/// How one prop kind sits in the hand, and which kind it is.
class PickableItemData : public eng::DataAsset {
public:
    eng::Vector3 holdPositionOffset{0.f};
    /// Local Euler degrees in the hand.
    eng::Vector3 holdRotationOffset{0.f};
    eng::Vector3 holdScaleOffset{1.f};
    ItemType itemType = ItemType::None;

    static void Reflect(eng::FieldTable<PickableItemData>& f) {
        f.Add("holdPositionOffset", &PickableItemData::holdPositionOffset, eng::Vector3{0.f})
            .Add("holdRotationOffset", &PickableItemData::holdRotationOffset, eng::Vector3{0.f})
            .Add("holdScaleOffset", &PickableItemData::holdScaleOffset, eng::Vector3{1.f})
            .Add("itemType", &PickableItemData::itemType, ItemType::None);
    }
};

/// A named item kind.
class ItemData : public eng::DataAsset {
public:
    std::string objName;
    ItemType itemType = ItemType::None;

    static void Reflect(eng::FieldTable<ItemData>& f) {
        f.Add("objName", &ItemData::objName, std::string{})
            .Add("itemType", &ItemData::itemType, ItemType::None);
    }
};

}  // namespace game
