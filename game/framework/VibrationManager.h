#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/time/Routine.h"
#include "game/framework/GameHaptic.h"

namespace game {

/// Plays the game's haptic patterns while the player has haptics on; kept across scenes.
class VibrationManager : public eng::Behaviour {
public:
    static VibrationManager* Instance() { return s_instance.Get(); }

    /// A blocking two-pulse routine is running.
    bool isPlayingHaptics = false;
    /// The endless light-medium loop last started.
    eng::RoutineHandle currentRoutine;

    /// Haptics held off for the rest of the run on a device short of memory. Kept apart from the
    /// player's stored setting, which the settings panel shows and the next run reads.
    static inline bool lowMemoryOff = false;
    /// The player's setting, unless held off for low memory.
    static bool HapticsOn();

    /// The haptics library's feedback number for a game pattern; unknown patterns give selection (0).
    static int MapToAndroid(GameHaptic type);

    void PlayHaptics(GameHaptic type);
    /// Starts the endless light-medium loop; none while haptics are off or a blocking routine runs.
    eng::RoutineHandle PlayHapticsMedium(float delay);
    /// Light, wait, light, wait.
    void PlayLight(float delay);
    /// Medium, wait, heavy, wait.
    void PlayHapticsHeavy(float delay);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    eng::Routine TwoPulses(GameHaptic first, GameHaptic second, float delay);
    eng::Routine LightMediumLoop(float delay);
    static void Pulse(GameHaptic type);
    static inline eng::Ref<VibrationManager> s_instance;
};

}  // namespace game
