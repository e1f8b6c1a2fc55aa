/*
 * Declares a glass whose use ends in a reset that also deactivates its object, so whoever hands
 * one out again must make it active first.
 */
#pragma once

#include "game/interaction/BasePickableObject.h"
#include "game/interaction/InteractionContracts.h"
#include "game/interaction/PickableForwards.h"

namespace game {

/// A glass of juice; handed over, it vanishes until an interactable fills one again.
class PickableJuiceGlass : public BasePickableObject,
                           public IPickable,
                           public IDropabble,
                           public IThrowable,
                           public IUsable,
                           public IHighlight,
                           public IName,
                           public IChangeable {
public:
    bool canThrow = false;

    HOMEDAY_PICKABLE_FORWARDS()
    void OnPickUp(eng::Transform& hand) override { BasePickableObject::OnPickUp(hand); }
    // Naming BasePickableObject bypasses virtual dispatch; a plain OnDrop() here would call itself
    // without end.
    void OnDrop() override { BasePickableObject::OnDrop(); }
    bool CanThrow() override { return canThrow; }
    void OnThrow(eng::Vector3 force) override { BasePickableObject::OnThrow(force); }
    // Runs the base use first and ResetObject second, so a used glass is already inactive when the
    // call returns.
    void OnUse() override;
    void ChangeItemType(game::ItemType itemType) override;
    void ResetObject() override;

    static void Reflect(eng::FieldTable<PickableJuiceGlass>& f);
};

}  // namespace game
