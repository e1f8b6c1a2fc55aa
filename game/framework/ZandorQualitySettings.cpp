#include "game/framework/ZandorQualitySettings.h"

#include "engine/core/Reflection.h"
#include "game/framework/LowMemoryState.h"
#include "game/framework/VibrationManager.h"

namespace game::Zandor {

void QualitySettings::Reflect(eng::FieldTable<QualitySettings>&) {}

void QualitySettings::Start() {
    // An override, not a write of the player's setting: a short-memory run must not switch haptics off
    // for good on a device that only had one bad moment.
    if (LowMemoryState::IsLowMemory()) VibrationManager::lowMemoryOff = true;
}

}  // namespace game::Zandor
