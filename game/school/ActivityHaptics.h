#pragma once

#include "engine/core/Behaviour.h"
#include "engine/platform/Device.h"
#include "engine/time/Routine.h"

namespace game {

/// The duties' buzz while a finger drives them: light and medium impacts in turn, straight to the
/// device (not through the player's haptics setting), until stopped.
class ActivityHaptics {
public:
    static constexpr float kDefaultDelay = 0.1f;

    /// Starts on `owner` unless one already runs; `first` and `second` take turns `delay` apart.
    void Start(eng::Behaviour& owner, float delay = kDefaultDelay,
               eng::HapticType first = eng::HapticType::LightImpact,
               eng::HapticType second = eng::HapticType::MediumImpact);
    /// Stops the running one, if any.
    void Stop(eng::Behaviour& owner);
    bool running() const { return static_cast<bool>(_routine); }

private:
    static eng::Routine Alternate(float delay, eng::HapticType first, eng::HapticType second);
    eng::RoutineHandle _routine;
};

}  // namespace game
