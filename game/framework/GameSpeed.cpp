/*
 * Stores the chosen speed and forwards it to the clock unless time is stopped.
 */
#include "game/framework/GameSpeed.h"

#include "engine/time/Time.h"

namespace game {

void GameSpeed::Set(float speed) {
    // Zero, negative and NaN speeds all become 1.
    s_speed = speed > 0.f ? speed : 1.f;
    if (eng::Time::timeScale() > 0.f) eng::Time::SetTimeScale(s_speed);
}

}  // namespace game
