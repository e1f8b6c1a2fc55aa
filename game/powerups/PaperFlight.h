#pragma once

#include <vector>

#include "engine/core/Math.h"

namespace game {

/// The garbage toss's scripted flight: a straight line from the start to the aim lifted by a parabola,
/// pushed sideways by the wind gathered so far.
struct PaperFlight {
    /// Where the paper is at progress `t` (0 at the start, 1 at the aim) with `windOffsetX` gathered.
    static eng::Vector3 Position(eng::Vector3 start, eng::Vector3 aim, float t, float windOffsetX,
                                 float arcHeight);
    /// The wind offset after one frame of `dt` seconds at progress `t` (already advanced).
    static float WindOffsetStep(float windOffsetX, float wind, float dt, float t, float windStrength);
    /// The wind of throw `throwNum`: the list in turn, from the first again once it runs out; none for an
    /// empty list.
    static float WindFor(const std::vector<float>& winds, int throwNum);
};

}  // namespace game
