#pragma once

#include <memory>

#include "engine/audio/AudioClip.h"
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

class MovementController;

/// The garden seesaw: free play. The player sits on the nearer end and rocks until the exit button.
class InteractableSeesaw : public HouseholdInteractable {
public:
    static constexpr float kRockSeconds = 1.5f;
    static constexpr float kRockAngle = 12.f;
    static constexpr float kTurnSeconds = 0.5f;
    static constexpr float kLevelViewSeconds = 1.f;
    static constexpr float kSeatToStartSeconds = 0.5f;

    eng::Ref<MovementController> player;
    eng::Ref<eng::Transform> seat;
    eng::Ref<eng::Transform> lookAtPoint;
    eng::Ref<eng::Transform> sitPos1;
    eng::Ref<eng::Transform> sitPos2;
    std::shared_ptr<eng::AudioClip> clip;
    eng::Ref<eng::Collider> solidCollider;
    RideSeat ride;

    void IdleInteraction(IPickable* pickable) override;
    void TakeRide(IPickable* pickable);
    void LeaveRide();
    /// Turns the view to `lookAtPoint` and levels it; the seat rocks once the turn is done.
    void LookAtTarget();
    bool riding() const { return static_cast<bool>(player); }
    /// The angle the seat rocks from on this ride: +12 on the first end, -12 on the second.
    float startAngle() const { return _startAngle; }
    const eng::TweenHandle& rideSeq1() const { return _rideSeq1; }
    const eng::TweenHandle& rideSeq2() const { return _rideSeq2; }

    static void Reflect(eng::FieldTable<InteractableSeesaw>& f);

protected:
    /// Builds the rocking; the seesaw is free play, so it does not register as a task object.
    void Start() override;

private:
    eng::TweenHandle Rocking(float from);
    void StartRocking(int rideId);

    eng::TweenHandle _rideSeq1;
    eng::TweenHandle _rideSeq2;
    float _startAngle = -kRockAngle;
    /// Counts rides, so a turn that ends after its ride is over starts nothing.
    int _rideId = 0;
};

}  // namespace game
