/*
 * Alternates two haptic pulses from an endless routine run on the owner, with the stored handle
 * deciding whether a start or a stop does anything.
 */
#include "game/school/ActivityHaptics.h"

#include "engine/platform/Device.h"

namespace game {

void ActivityHaptics::Start(eng::Behaviour& owner, float delay, eng::HapticType first,
                            eng::HapticType second) {
    if (running()) return;
    _routine = owner.StartRoutine(Alternate(delay, first, second));
}

void ActivityHaptics::Stop(eng::Behaviour& owner) {
    if (!running()) return;
    owner.StopRoutine(_routine);
    // running() reads this handle, so without the reset the next Start would return early.
    _routine = {};
}

eng::Routine ActivityHaptics::Alternate(float delay, eng::HapticType first, eng::HapticType second) {
    for (;;) {
        eng::Device::Haptic(first);
        co_await eng::Seconds(delay);
        eng::Device::Haptic(second);
        co_await eng::Seconds(delay);
    }
}

}  // namespace game
