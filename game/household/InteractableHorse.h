#pragma once

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/time/tween/TweenHandle.h"
#include "game/household/HouseholdInteractable.h"
#include "game/interaction/InteractionContracts.h"

namespace eng {
template <class C>
class FieldTable;
}  // namespace eng

namespace game {

/// The rocking horse: the baby is sat on it from the hand (or at the day start) and it rocks for as
/// long as it carries the baby.
class InteractableHorse : public HouseholdInteractable, public IPositioner {
public:
    /// The rocking part.
    eng::Ref<eng::Transform> parent;
    eng::Ref<eng::Transform> babyDropPoint;
    eng::Vector3 horseRotationVector{5.f, 0.f, 0.f};

    static constexpr float kSwingSeconds = 1.f;
    static constexpr float kResetSeconds = 0.5f;

    void InteractionAction(IPickable* baby) override;
    void InteractWithBaby(IPickable& baby);
    void SetPosition(eng::Transform& baby) override;
    void OnContainedBabyPickedUp();
    /// Rocks back and forth without end, replacing a rocking already running.
    void Swing();
    void ResetSwing();
    const eng::TweenHandle& Rocking() const { return _rocking; }

    static void Reflect(eng::FieldTable<InteractableHorse>& f);

private:
    void SetBabyPosition(eng::Transform& baby);

    eng::TweenHandle _rocking;
};

}  // namespace game
