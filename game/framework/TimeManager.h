#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/time/Routine.h"

namespace game {

/// Raises the hub's once-a-second ticks: one per second of game time (none during a pause) and one per
/// second of real time. Kept across scenes.
class TimeManager : public eng::Behaviour {
public:
    static TimeManager* Instance() { return s_instance.Get(); }

protected:
    void Awake() override;
    void Start() override;

private:
    eng::Routine GameClock();
    eng::Routine RealClock();
    static inline eng::Ref<TimeManager> s_instance;
};

}  // namespace game
