#pragma once

#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/time/tween/TweenHandle.h"
#include "game/household/HouseholdInteractable.h"
#include "game/household/RideSeat.h"

namespace eng {
template <class C>
class FieldTable;
}  // namespace eng

namespace game {

class PlayerReferenceManager;

/// The garden trampoline: free play. The player bounces between two points until the exit button.
class InteractableTrampoline : public HouseholdInteractable {
public:
    static constexpr float kBounceSeconds = 1.f;
    static constexpr float kLevelViewSeconds = 0.2f;
    static constexpr float kTurnSeconds = 0.5f;

    /// The player's yaw while bouncing.
    float rotationTarget = 0.f;
    /// The player root while riding; null while the trampoline is free.
    eng::Ref<PlayerReferenceManager> player;
    eng::Ref<eng::Transform> jumpPos1;
    eng::Ref<eng::Transform> jumpPos2;
    std::shared_ptr<eng::AudioClip> clip;
    RideSeat ride;

    void IdleInteraction(IPickable* pickable) override;
    void TakeRide(IPickable* pickable);
    void LeaveRide();
    bool riding() const { return static_cast<bool>(player); }
    const eng::TweenHandle& rideSeq() const { return _rideSeq; }

    static void Reflect(eng::FieldTable<InteractableTrampoline>& f);

private:
    eng::TweenHandle _rideSeq;
};

}  // namespace game
