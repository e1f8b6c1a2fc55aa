#pragma once

#include <string>

#include "game/framework/PowerupType.h"

namespace game {

/// A power-up handler. Every handler hears every start on Powerups.OnPowerupStart and acts only on
/// its own key, so one raise reaches them all and at most the matching ones start.
class IPowerup {
public:
    virtual ~IPowerup() = default;
    /// Starts when `type` is this handler's own key; otherwise returns at once.
    virtual void StartPowerup(PowerupType type) = 0;
    /// Stops when `type` is this handler's own key.
    virtual void StopPowerup(PowerupType type) = 0;
};

/// The rewarded-video placement that grants `type`: "Powerup_" and the key's name.
inline std::string PowerupPlacement(PowerupType type) {
    return "Powerup_" + ToString(type);
}

}  // namespace game
