/*
 * Advances the shared clock by one frame and works out how many fixed steps its scaled time pays
 * for, carrying the remainder over.
 */
#include "engine/time/Time.h"

#include <algorithm>

namespace eng {

int Time::BeginFrame(float unscaledSeconds, double realtimeNow) {
    s.frameCount++;
    s.unscaledDeltaTime = unscaledSeconds;
    s.unscaledTime += unscaledSeconds;
    s.realtime = realtimeNow;
    float capped = std::min(unscaledSeconds, s.maximumDeltaTime);
    s.deltaTime = capped * s.timeScale;
    s.time += s.deltaTime;
    if (s.timeScale <= 0.f) return 0;
    s.fixedAccumulator += s.deltaTime;
    // A tiny epsilon keeps 0.02 + 0.02 + ... from skipping a step to rounding.
    int steps = 0;
    while (s.fixedAccumulator + 1e-9 >= s.fixedDeltaTime && steps < 16) {
        s.fixedAccumulator -= s.fixedDeltaTime;
        steps++;
    }
    // Hitting the limit drops the backlog: from an empty accumulator, 0.3333 scaled seconds with
    // 0.02 steps give 16 steps and lose about 0.013 seconds.
    if (steps == 16) s.fixedAccumulator = 0.0;
    return steps;
}

void Time::BeginFixedStep() {
    s.inFixedStep = true;
    s.fixedTime += s.fixedDeltaTime;
}

}  // namespace eng
