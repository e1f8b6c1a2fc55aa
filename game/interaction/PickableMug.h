/*
 * Declares a mug that passes its contract calls on to BasePickableObject and adds steps of its own
 * only to pick-up and reset.
 */
#pragma once

#include "engine/render/ParticleSystem.h"
#include "game/interaction/BasePickableObject.h"
#include "game/interaction/InteractionContracts.h"
#include "game/interaction/PickableForwards.h"

namespace game {

/// A mug that may be filled and drunk from; its steam stops when it goes home.
class PickableMug : public BasePickableObject,
                    public IPickable,
                    public IDropabble,
                    public IThrowable,
                    public IUsable,
                    public IHighlight,
                    public IName,
                    public IChangeable {
public:
    // Loaded through Reflect with false as the default. CanThrow reports it, while the OnThrow
    // below passes the force on without testing it.
    bool canThrow = false;
    // May be left empty; ResetObject then has nothing to stop and skips it.
    eng::Ref<eng::ParticleSystem> particle;

    HOMEDAY_PICKABLE_FORWARDS()
    void OnPickUp(eng::Transform& hand) override;
    void OnDrop() override { BasePickableObject::OnDrop(); }
    bool CanThrow() override { return canThrow; }
    void OnThrow(eng::Vector3 force) override { BasePickableObject::OnThrow(force); }
    void OnUse() override { BasePickableObject::OnUse(); }
    void ChangeItemType(game::ItemType itemType) override { BasePickableObject::ChangeItemType(itemType); }
    void ResetObject() override;

    static void Reflect(eng::FieldTable<PickableMug>& f);
};

}  // namespace game
