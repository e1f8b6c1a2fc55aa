#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/time/tween/TweenHandle.h"
#include "game/interaction/ItemType.h"

namespace eng {
class RigBuilder;
class SceneObject;
class TwoBoneIKConstraint;
template <class C>
class FieldTable;
}  // namespace eng

namespace game {

/// The props a character holds, each optionally posed by an arm rig.
class AI_ItemRefrences : public eng::Behaviour {
public:
    struct ItemData {
        game::ItemType itemType = game::ItemType::None;
        eng::Ref<eng::SceneObject> item;
        /// Its weight poses the arm for the prop; optional.
        eng::Ref<eng::TwoBoneIKConstraint> rig;
        /// Raise, hold, hide and lower the arm once instead of holding the prop.
        bool animateUsingRig = false;
        eng::SequenceHandle _seq;

        static void Reflect(eng::FieldTable<ItemData>& f);
    };

    eng::Ref<eng::RigBuilder> _rigBuilder;
    std::vector<ItemData> _itemsData;
    std::vector<ItemData> _enabledItems;

    /// Shows the first prop of that type; false when the character has none.
    bool EnableItem(game::ItemType type);
    void DisableAllItems();

    static void Reflect(eng::FieldTable<AI_ItemRefrences>& f);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    static void CleanUp(ItemData& data);
    void SetRigBuilder(bool on);
};

}  // namespace game
