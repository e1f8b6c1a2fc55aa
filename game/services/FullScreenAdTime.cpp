#include "game/services/FullScreenAdTime.h"

#include "engine/time/Time.h"
#include "game/framework/GameSpeed.h"
#include "game/framework/UIManager.h"

namespace game {

void FullScreenAdTime::Step(bool adOpen, bool& held) {
    if (!adOpen) return Release(held);
    held = true;
    eng::Time::SetTimeScale(0.f);
}

void FullScreenAdTime::Release(bool& held) {
    if (!held) return;
    held = false;
    eng::Time::SetTimeScale(GameTimeScale());
}

float FullScreenAdTime::GameTimeScale() {
    return UIManager::IsUIOpen() ? 0.f : GameSpeed::Current();
}

}  // namespace game
