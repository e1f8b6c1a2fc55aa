/*
 * Stateless arithmetic: the caller carries the progress and the gathered wind offset from frame to
 * frame.
 */
#include "game/powerups/PaperFlight.h"

#include <algorithm>

namespace game {

eng::Vector3 PaperFlight::Position(eng::Vector3 start, eng::Vector3 aim, float t, float windOffsetX,
                                   float arcHeight) {
    const float e = std::clamp(t, 0.f, 1.f);
    // Is 0 at both ends and 1 at t = 0.5. Unlike e it uses the raw t, so at 1.5 it is -3.
    const float lift = 1.f - (2.f * t - 1.f) * (2.f * t - 1.f);
    return {start.x + e * (aim.x - start.x) + windOffsetX, start.y + e * (aim.y - start.y) + lift * arcHeight,
            start.z + e * (aim.z - start.z)};
}

float PaperFlight::WindOffsetStep(float windOffsetX, float wind, float dt, float t, float windStrength) {
    return windOffsetX - wind * dt * t * t * windStrength;
}

float PaperFlight::WindFor(const std::vector<float>& winds, int throwNum) {
    if (winds.empty() || throwNum < 0) return 0.f;
    // With three winds, throw 4 takes index 1.
    return winds[static_cast<size_t>(throwNum) % winds.size()];
}

}  // namespace game
