/*
 * Starts or toggles a tap's water particles, with a haptic or a sound as feedback.
 */
#include "game/household/TapWater.h"

#include "engine/render/ParticleSystem.h"
#include "game/framework/EventManager.h"

namespace game {

void TapWater::TurnOn(eng::ParticleSystem* water) {
    // Without a particle system the haptic is still raised, whereas Toggle does nothing at all.
    if (water) water->Play();
    EventManager::Haptics::PlayHaptic.Raise(GameHaptic::MediumImpact);
}

void TapWater::Toggle(eng::ParticleSystem* water) {
    if (!water) return;
    if (water->isPlaying()) {
        // Clear removes the drops already in the air, which Stop alone would let fall out.
        water->Clear();
        water->Stop();
    } else {
        water->Play();
        EventManager::Sounds::PlaySoundOneShotEnum.Raise(SoundEffect::CoffeeMachine, 1.f);
    }
}

}  // namespace game
