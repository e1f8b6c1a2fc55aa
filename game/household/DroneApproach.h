#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Transform.h"

namespace eng {
class AudioClip;
}

namespace game {

/// The drone's arrival that both deliveries play: the player is set on the pad and turned about, the
/// view tilts up at the drone and follows it down its approach path.
struct DroneApproach {
    static constexpr float kMoveSeconds = 0.25f;
    static constexpr float kTurnSeconds = 0.35f;
    static constexpr float kLookUpSeconds = 0.5f;
    static constexpr float kLookUpPitch = -15.f;
    static constexpr float kLookDownPitch = 30.f;

    /// How long the view follows the drone down, and how long the drone's approach takes.
    struct Timing {
        float followSeconds;
        float approachSeconds;
    };

    /// Starts the arrival at `pad`; `onArrived` runs when the drone reaches the end of `path` (points in
    /// the drone's parent space). Without a player nothing moves and `onArrived` runs at once.
    static void Run(const eng::Transform& pad, eng::Transform& drone, const std::vector<eng::Vector3>& path,
                    const std::shared_ptr<eng::AudioClip>& sound, Timing timing,
                    std::function<void()> onArrived);
    /// Flies the drone off along `path` after `delay`; `onGone` runs at the end, with the drone inactive.
    static void Depart(eng::Transform& drone, const std::vector<eng::Vector3>& path, float delay,
                       float seconds, std::function<void()> onGone = {});
};

}  // namespace game
