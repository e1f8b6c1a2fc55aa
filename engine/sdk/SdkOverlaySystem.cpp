/*
 * Advances the ad overlay and the consent form each frame by unscaled time, so their countdowns
 * ignore the game's time scale.
 */
#include "engine/sdk/SdkOverlaySystem.h"

#include "engine/sdk/AdOverlay.h"
#include "engine/sdk/ConsentForm.h"
#include "engine/time/Time.h"

namespace eng::sdk {

void SdkOverlaySystem::PostUpdate() {
    float dt = Time::unscaledDeltaTime();
    AdOverlay::Tick(dt);
    ConsentFormOverlay::Tick(dt);
}

void SdkOverlaySystem::EnsureInCurrentWorld() {
    if (World* w = World::TryCurrent()) w->System<SdkOverlaySystem>();
}

}  // namespace eng::sdk
