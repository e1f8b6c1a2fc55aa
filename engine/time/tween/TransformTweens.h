#pragma once

#include <vector>

#include "engine/core/Transform.h"
#include "engine/time/tween/Tween.h"
#include "engine/time/tween/TweenPath.h"

namespace eng {

/// How a rotation tween reaches its Euler target. Stored in data.
enum class RotateMode : int {
    /// The shortest way to the target orientation.
    Fast = 0,
    /// Each Euler angle runs to its target value, so 0 to 720 turns twice.
    FastBeyond360 = 1,
    /// Turns by the given Euler angles about the world axes.
    WorldAxisAdd = 2,
    /// Turns by the given Euler angles about the object's own axes.
    LocalAxisAdd = 3,
};

/// Options of a path tween.
struct PathOptions {
    PathType type = PathType::Linear;
    /// True: even speed along the whole path; false: each segment takes the same time.
    bool constantSpeed = true;
    /// Above 0, the object faces the point this far ahead (a fraction of the path).
    float lookAhead = 0.f;
    /// Waypoints and movement in the parent's space instead of the world's.
    bool local = false;
    Vector3 up{0.f, 1.f, 0.f};
};

// Every shortcut binds the tween to the transform: Kill(transform) reaches it and it dies with it.
// Use SetRelative() for the "by" forms (move by, scale by, rotate by).

TweenHandle DOMove(Transform& t, Vector3 to, float duration);
TweenHandle DOMoveX(Transform& t, float to, float duration);
TweenHandle DOMoveY(Transform& t, float to, float duration);
TweenHandle DOMoveZ(Transform& t, float to, float duration);
TweenHandle DOLocalMove(Transform& t, Vector3 to, float duration);
TweenHandle DOLocalMoveX(Transform& t, float to, float duration);
TweenHandle DOLocalMoveY(Transform& t, float to, float duration);
TweenHandle DOLocalMoveZ(Transform& t, float to, float duration);

/// World rotation to (or, in the add modes, by) Euler degrees.
TweenHandle DORotate(Transform& t, Vector3 euler, float duration, RotateMode mode = RotateMode::Fast);
TweenHandle DOLocalRotate(Transform& t, Vector3 euler, float duration, RotateMode mode = RotateMode::Fast);
/// Turns the shortest way until +Z faces `worldPoint` (as read at the start).
TweenHandle DOLookAt(Transform& t, Vector3 worldPoint, float duration, Vector3 up = {0.f, 1.f, 0.f});

/// Local scale.
TweenHandle DOScale(Transform& t, Vector3 to, float duration);
TweenHandle DOScale(Transform& t, float to, float duration);

/// Swings out by `punch` and back to the start, `vibrato` times, in local space.
TweenHandle DOPunchPosition(Transform& t, Vector3 punch, float duration, int vibrato = 10,
                            float elasticity = 1.f);
/// `punch` in Euler degrees.
TweenHandle DOPunchRotation(Transform& t, Vector3 punch, float duration, int vibrato = 10,
                            float elasticity = 1.f);
TweenHandle DOPunchScale(Transform& t, Vector3 punch, float duration, int vibrato = 10,
                         float elasticity = 1.f);

/// Random shakes around the start, `vibrato` per second, ending back at the start, in local space.
TweenHandle DOShakePosition(Transform& t, float duration, Vector3 strength, int vibrato = 10,
                            float randomness = 90.f, bool fadeOut = true);
TweenHandle DOShakePosition(Transform& t, float duration, float strength = 1.f, int vibrato = 10,
                            float randomness = 90.f, bool fadeOut = true);
/// `strength` in Euler degrees per axis.
TweenHandle DOShakeRotation(Transform& t, float duration, Vector3 strength, int vibrato = 10,
                            float randomness = 90.f, bool fadeOut = true);
TweenHandle DOShakeScale(Transform& t, float duration, Vector3 strength, int vibrato = 10,
                         float randomness = 90.f, bool fadeOut = true);

/// Moves to `to` (world) in `jumps` hops that rise `power` above the straight line.
TweenHandle DOJump(Transform& t, Vector3 to, float power, int jumps, float duration);
/// The same in the parent's space: `to` is a local position and the hops rise along the parent's y.
TweenHandle DOLocalJump(Transform& t, Vector3 to, float power, int jumps, float duration);

/// Moves from the current position through `waypoints`.
TweenHandle DOPath(Transform& t, std::vector<Vector3> waypoints, float duration, PathOptions options = {});

}  // namespace eng
