#pragma once

#include "engine/core/Transform.h"
#include "game/household/PlayerZone.h"

namespace eng {
class Collider;
}  // namespace eng

namespace game {

/// The spot the selfie task sends the player to: it lights up while such a task is active, and
/// walking in turns the player round, holds them there and starts the selfie tutorial.
class InteractableSelfieZone : public PlayerZone {
public:
    static constexpr float kMoveSeconds = 0.25f;
    static constexpr float kTurnSeconds = 0.35f;

    void OnTriggerEnter(eng::Collider& other) override;

protected:
    bool ConcernsTask(const Task& task) override;
    void Arm(const Task& task) override;
    void Disarm() override;

private:
    void PlacePlayer(eng::Transform& body);
};

}  // namespace game
