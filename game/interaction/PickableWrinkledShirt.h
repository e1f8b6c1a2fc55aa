#pragma once

#include "engine/render/Renderer.h"
#include "game/interaction/BasePickableObject.h"
#include "game/interaction/InteractionContracts.h"
#include "game/interaction/PickableForwards.h"

namespace game {

/// A shirt that the iron turns from wrinkled to pressed; a pressed one hangs on its hanger.
class PickableWrinkledShirt : public BasePickableObject,
                              public IPickable,
                              public IDropabble,
                              public IThrowable,
                              public IUsable,
                              public IHighlight,
                              public IName,
                              public IChangeable {
public:
    bool canThrow = false;
    eng::Ref<eng::Renderer> _hangerRenderer;

    HOMEDAY_PICKABLE_FORWARDS()
    void OnPickUp(eng::Transform& hand) override { BasePickableObject::OnPickUp(hand); }
    void OnDrop() override { BasePickableObject::OnDrop(); }
    bool CanThrow() override { return canThrow; }
    void OnThrow(eng::Vector3 force) override { BasePickableObject::OnThrow(force); }
    void OnUse() override { BasePickableObject::OnUse(); }
    void ChangeItemType(game::ItemType itemType) override;
    /// Home wrinkled again, off its hanger.
    void ResetObject() override;

    static void Reflect(eng::FieldTable<PickableWrinkledShirt>& f);
};

}  // namespace game
