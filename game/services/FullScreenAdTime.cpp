#include "game/services/FullScreenAdTime.h"

#include "engine/time/Time.h"
#include "game/framework/GameSpeed.h"
#include "game/framework/UIManager.h"

namespace game {

namespace {
// What the game was doing when the hold began.
struct HoldStart {
    bool running = false;
    int openPanels = 0;
};
HoldStart s_start;
}  // namespace

void FullScreenAdTime::Step(bool adOpen, bool& held) {
    if (!adOpen) return Release(held);
    if (!held) {
        s_start.running = eng::Time::timeScale() > 0.f;
        s_start.openPanels = UIManager::openCount();
    }
    held = true;
    eng::Time::SetTimeScale(0.f);
}

// A panel that let the game run before the ad (the piano, the livestream) lets it run after it too;
// a pause from before the ad, or from a panel opened during it, stays.
void FullScreenAdTime::Release(bool& held) {
    if (!held) return;
    held = false;
    const bool resumes = s_start.running && UIManager::openCount() <= s_start.openPanels;
    eng::Time::SetTimeScale(resumes ? GameSpeed::Current() : GameTimeScale());
}

float FullScreenAdTime::GameTimeScale() {
    return UIManager::IsUIOpen() ? 0.f : GameSpeed::Current();
}

}  // namespace game
