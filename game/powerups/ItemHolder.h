#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace eng {
template <class C>
class FieldTable;
}

namespace game {

class PopItem;

/// A place on the balloon wheel: the item it carries during a game, the decoration it shows otherwise.
class ItemHolder : public eng::Behaviour {
public:
    eng::Ref<PopItem> item;
    /// Shown while no game runs.
    eng::Ref<eng::SceneObject> display;

    static void Reflect(eng::FieldTable<ItemHolder>& f);

protected:
    /// An item authored in the holder is its idle decoration, not a balloon to shoot.
    void OnEnable() override;
};

}  // namespace game
