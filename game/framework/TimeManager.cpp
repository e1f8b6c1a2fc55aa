#include "game/framework/TimeManager.h"

#include "engine/core/World.h"
#include "game/framework/EventManager.h"

namespace game {

void TimeManager::Awake() {
    if (TimeManager* live = Instance(); live && live != this)
        world().Destroy(&gameObject());
    else
        s_instance = this;
    world().DontDestroyOnLoad(&gameObject());
}

void TimeManager::Start() {
    if (Instance() != this) return;
    StartRoutine(GameClock());
    StartRoutine(RealClock());
}

eng::Routine TimeManager::GameClock() {
    for (;;) {
        co_await eng::Seconds(1.f);
        if (EventManager::Timer::OnTickGameTime.HasHandlers()) EventManager::Timer::OnTickGameTime.Raise();
    }
}

eng::Routine TimeManager::RealClock() {
    for (;;) {
        co_await eng::RealSeconds(1.f);
        if (EventManager::Timer::OnTickRealTime.HasHandlers()) EventManager::Timer::OnTickRealTime.Raise();
    }
}

}  // namespace game
