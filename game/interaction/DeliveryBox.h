#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/time/tween/TweenHandle.h"
#include "game/interaction/GenericBasePickable.h"
#include "game/interaction/InteractionTarget.h"

namespace game {

/// The grocery delivery: a box filled with what was bought, which stays put while its delivery task
/// runs and comes home empty afterwards.
class DeliveryBox : public GenericBasePickable, public IChangeable {
public:
    /// Shop item name (Honey, Milk, Eggs, Cereal, Bread, MilkBottle, Apple, Juice) to the object shown.
    std::map<std::string, eng::Ref<eng::SceneObject>> allItems;
    eng::Ref<eng::Transform> lidLeft;
    eng::Ref<eng::Transform> lidRight;

    /// Fills the box with the bought items and starts the delivery.
    void SetItems(const std::vector<std::string>& items);
    void ChangeItemType(game::ItemType itemType) override { ReplaceKind(itemType); }
    void ResetObject() override;
    void OpenBox();
    void CloseBox();
    bool IsDeliveryActive() const { return _taskActive; }

    static void Reflect(eng::FieldTable<DeliveryBox>& f);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnItemUse(game::ItemType item, InteractionTarget target);
    void TurnLids(float angle);
    bool _taskActive = false;
};

}  // namespace game
