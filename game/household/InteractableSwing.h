#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/time/tween/TweenHandle.h"
#include "game/household/HouseholdInteractable.h"
#include "game/household/RideSeat.h"

namespace eng {
class Collider;
template <class C>
class FieldTable;
}  // namespace eng

namespace game {

class InteractableSwingZone;
class MovementController;

/// The garden swing: sat on with an empty hand, it swings the player until the exit button, and every
/// leave counts as a use of the swing.
class InteractableSwing : public HouseholdInteractable {
public:
    static constexpr float kSwingSeconds = 1.5f;
    static constexpr float kBackSeconds = 0.25f;

    /// The rider's movement controller; null while the swing is free.
    eng::Ref<MovementController> player;
    eng::Ref<eng::Transform> seat;
    eng::Ref<eng::Collider> solidCollider;
    /// The zone that walks the player here for the swing task; optional.
    eng::Ref<InteractableSwingZone> tutorialZone;
    RideSeat ride;

    void IdleInteraction(IPickable* pickable) override;
    void TakeRide(IPickable* pickable);
    void LeaveRide();
    bool riding() const { return static_cast<bool>(player); }
    const eng::TweenHandle& rideSeq() const { return _rideSeq; }

    static void Reflect(eng::FieldTable<InteractableSwing>& f);

protected:
    void Start() override;

private:
    eng::TweenHandle _rideSeq;
};

}  // namespace game
