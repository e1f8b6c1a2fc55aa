/*
 * Turns haptic events into device pulses, either singly or as timed patterns run by routines. A
 * request passes HapticsOn before it reaches Pulse, which maps the pattern to a device number. The
 * two-pulse patterns raise isPlayingHaptics while they run and so turn away further patterns;
 * single pulses ignore the flag.
 */
#include "game/framework/VibrationManager.h"

#include "engine/platform/Device.h"
#include "game/framework/EventManager.h"
#include "game/framework/PersistentInstance.h"
#include "game/framework/UserPrefs.h"

namespace game {

int VibrationManager::MapToAndroid(GameHaptic type) {
    // Indexed by the pattern's number - 1; rigid and soft impacts borrow heavy and light.
    static constexpr int kTable[] = {1, 2, 3, 4, 5, 6, 6, 4};
    // Pattern number 8 gives index 7 and feedback 4; number 0 gives index -1, fails the range
    // check and falls back to 0.
    int index = static_cast<int>(type) - 1;
    return index >= 0 && index < 8 ? kTable[index] : 0;
}

bool VibrationManager::HapticsOn() {
    return !lowMemoryOff && UserPrefs::isHaptics();
}

void VibrationManager::Pulse(GameHaptic type) {
    eng::Device::Haptic(static_cast<eng::HapticType>(MapToAndroid(type)));
}

void VibrationManager::Awake() {
    ClaimPersistentInstance(s_instance, *this);
}

void VibrationManager::OnEnable() {
    // An object that is not the claimed instance stays unattached, otherwise one event would pulse
    // twice.
    if (Instance() != this) return;
    EventManager::Haptics::PlayHaptic.Attach(this, &VibrationManager::PlayHaptics);
    EventManager::Haptics::PlayLightMediumRoutine.Attach(this, &VibrationManager::PlayHapticsMedium);
}

void VibrationManager::OnDisable() {
    EventManager::Haptics::PlayHaptic.Detach(this, &VibrationManager::PlayHaptics);
    EventManager::Haptics::PlayLightMediumRoutine.Detach(this, &VibrationManager::PlayHapticsMedium);
}

void VibrationManager::PlayHaptics(GameHaptic type) {
    if (HapticsOn()) Pulse(type);
}

eng::RoutineHandle VibrationManager::PlayHapticsMedium(float delay) {
    if (!HapticsOn() || isPlayingHaptics) return {};
    currentRoutine = StartRoutine(LightMediumLoop(delay));
    return currentRoutine;
}

void VibrationManager::PlayLight(float delay) {
    if (HapticsOn() && !isPlayingHaptics)
        StartRoutine(TwoPulses(GameHaptic::LightImpact, GameHaptic::LightImpact, delay));
}

void VibrationManager::PlayHapticsHeavy(float delay) {
    if (HapticsOn() && !isPlayingHaptics)
        StartRoutine(TwoPulses(GameHaptic::MediumImpact, GameHaptic::HeavyImpact, delay));
}

eng::Routine VibrationManager::TwoPulses(GameHaptic first, GameHaptic second, float delay) {
    // The flag goes up only once the body runs, so it is checked again here for routines started
    // back to back.
    if (isPlayingHaptics) co_return;
    isPlayingHaptics = true;
    Pulse(first);
    co_await eng::Seconds(delay);
    Pulse(second);
    // The second wait keeps the flag up after the last pulse: a delay of 0.1 blocks other patterns
    // for 0.2 seconds in all.
    co_await eng::Seconds(delay);
    isPlayingHaptics = false;
}

eng::Routine VibrationManager::LightMediumLoop(float delay) {
    for (;;) {
        Pulse(GameHaptic::LightImpact);
        co_await eng::Seconds(delay);
        Pulse(GameHaptic::MediumImpact);
        co_await eng::Seconds(delay);
    }
}

}  // namespace game
