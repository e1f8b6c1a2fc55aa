#include "game/school/ActivityHaptics.h"

#include "engine/platform/Device.h"

namespace game {

void ActivityHaptics::Start(eng::Behaviour& owner, float delay) {
    if (running()) return;
    _routine = owner.StartRoutine(Alternate(delay));
}

void ActivityHaptics::Stop(eng::Behaviour& owner) {
    if (!running()) return;
    owner.StopRoutine(_routine);
    _routine = {};
}

eng::Routine ActivityHaptics::Alternate(float delay) {
    for (;;) {
        eng::Device::Haptic(eng::HapticType::LightImpact);
        co_await eng::Seconds(delay);
        eng::Device::Haptic(eng::HapticType::MediumImpact);
        co_await eng::Seconds(delay);
    }
}

}  // namespace game
