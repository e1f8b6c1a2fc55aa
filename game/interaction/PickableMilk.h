#pragma once

#include "game/interaction/BoxPickable.h"

namespace game {

/// A milk carton: like the box, it is never simply put down.
class PickableMilk : public BoxPickable, public IChangeable {
public:
    void ChangeItemType(game::ItemType itemType) override { BasePickableObject::ChangeItemType(itemType); }
};

}  // namespace game
