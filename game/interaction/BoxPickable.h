#pragma once

#include "game/interaction/BasePickableObject.h"
#include "game/interaction/InteractionContracts.h"
#include "game/interaction/PickableForwards.h"

namespace game {

/// A box that leaves the hand only by a throw or by an interactable taking it.
class BoxPickable : public BasePickableObject,
                    public IPickable,
                    public IThrowable,
                    public IUsable,
                    public IHighlight,
                    public IName {
public:
    bool canThrow = false;

    HOMEDAY_PICKABLE_FORWARDS()
    void OnPickUp(eng::Transform& hand) override { BasePickableObject::OnPickUp(hand); }
    bool CanThrow() override { return canThrow; }
    void OnThrow(eng::Vector3 force) override { BasePickableObject::OnThrow(force); }
    void OnUse() override { BasePickableObject::OnUse(); }

    static void Reflect(eng::FieldTable<BoxPickable>& f);
};

}  // namespace game
