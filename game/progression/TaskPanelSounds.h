#pragma once

#include "game/framework/EventManager.h"
#include "game/framework/SoundEffect.h"

namespace game {

/// The panel's one-shot sounds, all at full volume; nothing is raised while no sound service listens.
inline void PlayPanelSound(SoundEffect effect) {
    EventManager::Sounds::PlaySoundOneShotEnum.RaiseIfHeard(effect, 1.f);
}

}  // namespace game
