/*
 * Runs two endless one-second loops, on game time and real time, each raising its timer event when
 * handlers are attached.
 */
#include "game/framework/TimeManager.h"

#include "engine/core/World.h"
#include "game/framework/EventManager.h"
#include "game/framework/PersistentInstance.h"

namespace game {

void TimeManager::Awake() {
    ClaimPersistentInstance(s_instance, *this);
}

void TimeManager::Start() {
    // Without this check a second instance would start its own clocks and each tick would be
    // raised twice.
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
