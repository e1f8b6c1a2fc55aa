#pragma once

#include "game/services/AbstractManager.h"

namespace game {

/// Classifies the device by its memory at start-up and reacts to the system's low-memory warnings.
/// `IsLowMemory` is the game's one test for leaving out heavy effects and optional ads.
class ZelkCLowMemoryHandler : public AbstractManager<ZelkCLowMemoryHandler> {
public:
    static constexpr const char* TAG = "ZelkCLowMemoryHandler";

    bool recentLowMemory = false;
    /// Set by the first warning of the run and never cleared.
    bool isLowMemoryDevice = false;
    float lowRamThreshold = 2650.f;
    int lowMemTargetFrameRate = 30;

    /// Once, at the kit's start-up: frame rate 60 three seconds later on a normal device, lowest
    /// quality at once on a weak one.
    void Initialize();
    bool initialized() const { return _initialized; }
    bool IsLowMemory() const;
    void OnLowMemory();
    void DisableAdsForLowMemory();
    /// Debug hook: treat the device as low on memory.
    void Test2() { isLowMemoryDevice = true; }

    static void Reflect(eng::FieldTable<ZelkCLowMemoryHandler>& f);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    eng::Routine RaiseFrameRate();
    eng::Routine ResetRecentLowMemory();

    bool _initialized = false;
    eng::RoutineHandle _reset;
};

}  // namespace game
