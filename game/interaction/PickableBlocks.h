#pragma once

#include <vector>

#include "game/interaction/BasePickableObject.h"
#include "game/interaction/InteractionContracts.h"
#include "game/interaction/PickableForwards.h"

namespace game {

/// One toy block of a set: where it sits in the hand and where on the floor.
struct PickableBlock {
    eng::Ref<eng::Transform> block;
    eng::Vector3 pickPosition{0.f};
    eng::Vector3 pickRotation{0.f};
    eng::Vector3 placePosition{0.f};

    static void Reflect(eng::FieldTable<PickableBlock>& f);
};

/// A set of toy blocks that stacks in the hand and spreads out again when put down.
class PickableBlocks : public BasePickableObject,
                       public IPickable,
                       public IDropabble,
                       public IHighlight,
                       public IName {
public:
    std::vector<PickableBlock> blocks;

    HOMEDAY_PICKABLE_FORWARDS()
    void OnPickUp(eng::Transform& hand) override;
    void OnDrop() override;
    void ResetObject() override;

    static void Reflect(eng::FieldTable<PickableBlocks>& f);

private:
    void Spread();
};

}  // namespace game
