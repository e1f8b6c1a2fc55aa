#pragma once

#include "engine/core/World.h"

namespace eng::sdk {

/// Runs the countdowns of the SDK overlays (full-screen ads, consent forms) once per frame.
class SdkOverlaySystem : public WorldSystem {
public:
    void PostUpdate() override;
    /// Makes sure the current world ticks the overlays.
    static void EnsureInCurrentWorld();
};

}  // namespace eng::sdk
