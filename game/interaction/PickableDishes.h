/*
 * Joins a shared pickable base to the contracts that other code calls through. A method inherited
 * from one base class does not override a virtual of a sibling base, so the contract methods are
 * written out here or by the forwards macro and pass the call to BasePickableObject.
 */
#pragma once

#include <vector>

#include "game/interaction/BasePickableObject.h"
#include "game/interaction/InteractionContracts.h"
#include "game/interaction/PickableForwards.h"

namespace game {

/// A stack of plates that shows whether it is clean; it always comes home dirty.
class PickableDishes : public BasePickableObject,
                       public IPickable,
                       public IDropabble,
                       public IThrowable,
                       public IUsable,
                       public IHighlight,
                       public IName,
                       public IChangeable {
public:
    bool canThrow = false;
    eng::Ref<eng::Transform> topPlate;
    /// Leftovers shown on dirty plates.
    std::vector<eng::Ref<eng::SceneObject>> _trash;

    HOMEDAY_PICKABLE_FORWARDS()
    void OnPickUp(eng::Transform& hand) override { BasePickableObject::OnPickUp(hand); }
    void OnDrop() override { BasePickableObject::OnDrop(); }
    bool CanThrow() override { return canThrow; }
    void OnThrow(eng::Vector3 force) override { BasePickableObject::OnThrow(force); }
    void OnUse() override { BasePickableObject::OnUse(); }
    // The game:: prefix is needed because the ItemType() method hides the type of the same name
    // inside the class.
    void ChangeItemType(game::ItemType itemType) override;
    void ResetObject() override;

    void CleanThePlates() { ShowPlates(false); }
    void DirtyThePlates() { ShowPlates(true); }

    static void Reflect(eng::FieldTable<PickableDishes>& f);

private:
    void ShowPlates(bool dirty);
};

}  // namespace game
