#pragma once

#include <functional>

#include "engine/anim/Animator.h"
#include "game/interaction/BasePickableObject.h"
#include "game/interaction/InteractionContracts.h"
#include "game/interaction/PickableForwards.h"

namespace game {

/// The baby: carried like a prop, put down on walkable ground in front of the player and never sent
/// home; it cannot be put down during the onboarding tutorial.
class PickableBaby : public BasePickableObject,
                     public IPickable,
                     public IDropabble,
                     public IUsable,
                     public IHighlight,
                     public IName,
                     public IContainable {
public:
    float dropDistanceMultiplier = 1.f;
    eng::Vector3 dropScale{2.2f, 2.2f, 2.2f};
    /// Set by the holder the baby sits in; runs once when the baby is taken out.
    std::function<void()> OnContainedPickUp_;
    eng::Ref<eng::Animator> animator;

    HOMEDAY_PICKABLE_FORWARDS()
    void OnPickUp(eng::Transform& hand) override;
    void OnDrop() override;
    void OnUse() override { BasePickableObject::OnUse(); }
    void SetOnContainedPickUp(std::function<void()> callback) override {
        OnContainedPickUp_ = std::move(callback);
    }
    std::function<void()> OnContainedPickUp() override { return OnContainedPickUp_; }

    void DisableDrop() { SetCanDrop(false); }
    void EnableDrop() { SetCanDrop(true); }
    /// Where a drop puts the baby: walkable ground ahead of the player, else the player's feet.
    eng::Vector3 DropPoint() const;

    static void Reflect(eng::FieldTable<PickableBaby>& f);

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace game
