/*
 * Builds tweens that move, turn and scale a transform. Plain value changes go through Tween::To
 * with a getter and setter. Shapes that need remembered state use Tween::Custom: a capture
 * function fills a shared object when the tween starts, and the apply function computes each pose
 * from it. Because poses come from the captured start rather than the previous frame, offsets do
 * not pile up. The lambdas hold a raw transform pointer, so each tween is also bound to that
 * transform as its target.
 */
#include "engine/time/tween/TransformTweens.h"

#include <cmath>
#include <memory>

#include "engine/time/tween/TweenShake.h"

namespace eng {

namespace {

// One axis of a position, so tweens of different axes can run together.
template <bool Local>
TweenHandle MoveAxis(Transform& t, int axis, float to, float duration) {
    Transform* tr = &t;
    auto get = [tr, axis] { return (Local ? tr->localPosition() : tr->position())[axis]; };
    // Reads the whole position again on each update and replaces one component, so values written
    // meanwhile by tweens of the other axes are kept.
    auto set = [tr, axis](float v) {
        Vector3 p = Local ? tr->localPosition() : tr->position();
        p[axis] = v;
        if constexpr (Local)
            tr->SetLocalPosition(p);
        else
            tr->SetPosition(p);
    };
    return Tween::To<float>(t, get, set, to, duration);
}

template <bool Local>
Quaternion GetRotation(Transform* t) {
    return Local ? t->localRotation() : t->rotation();
}
template <bool Local>
void SetRotation(Transform* t, Quaternion q) {
    if constexpr (Local)
        t->SetLocalRotation(q);
    else
        t->SetRotation(q);
}

// Picks the interpolation that suits the mode; Local selects which rotation is both read and
// written, so the two stay in the same space.
template <bool Local>
TweenHandle Rotate(Transform& t, Vector3 euler, float duration, RotateMode mode) {
    Transform* tr = &t;
    switch (mode) {
        // Interpolates the three angles as a plain vector, which is what allows more than one full
        // turn. The start is whatever angles ToEuler gives for the current orientation.
        case RotateMode::FastBeyond360:
            return Tween::To<Vector3>(
                t, [tr] { return ToEuler(GetRotation<Local>(tr)); },
                [tr](Vector3 e) { SetRotation<Local>(tr, Euler(e)); }, euler, duration);
        case RotateMode::WorldAxisAdd:
        case RotateMode::LocalAxisAdd: {
            // Filled by the capture function and read by apply; both lambdas share it through the
            // pointer.
            auto start = std::make_shared<Quaternion>();
            bool own = mode == RotateMode::LocalAxisAdd;
            return Tween::Custom([tr, start] { *start = GetRotation<Local>(tr); },
                                 [tr, start, euler, own](float e, float) {
                                     // Scales the angles before building the quaternion, so a 720
                                     // degree turn at e = 0.25 is 180 degrees rather than a
                                     // fraction of the shortest arc. Multiplying on the right
                                     // turns about the object's own axes, on the left about the
                                     // axes of the space the rotation is expressed in.
                                     Quaternion turn = Euler(euler * e);
                                     SetRotation<Local>(tr, own ? *start * turn : turn * *start);
                                 },
                                 duration, &t);
        }
        // Values outside the enum also land here. The target is an orientation, not an angle
        // count, so 360 degrees is the same goal as 0 and makes no full turn.
        case RotateMode::Fast:
        default:
            return Tween::To<Quaternion>(
                t, [tr] { return GetRotation<Local>(tr); }, [tr](Quaternion q) { SetRotation<Local>(tr, q); },
                Euler(euler), duration);
    }
}

// Shapes that wiggle a local value around where it started and end exactly there.
enum class Channel { Position, Rotation, Scale };

// Gives the vector that offsets are added to. Rotation gets zero because its start is kept as a
// quaternion and combined by multiplication instead.
std::function<Vector3()> Reader(Transform* tr, Channel c) {
    switch (c) {
        case Channel::Position:
            return [tr] { return tr->localPosition(); };
        case Channel::Scale:
            return [tr] { return tr->localScale(); };
        default:
            return [] { return Vector3{0.f}; };
    }
}

// Records the start pose, then applies offsetAt(e) on top of it for the chosen channel. The shape
// must return zero at the end for the transform to come back to where it was. The optional
// onCapture runs once, after the pose is read and before the first offset is asked for.
TweenHandle Wiggle(Transform& t, Channel channel, float duration, std::function<Vector3(float)> offsetAt,
                   std::function<void()> onCapture = {}) {
    Transform* tr = &t;
    struct Start {
        Vector3 value{0.f};
        Quaternion rotation{1.f, 0.f, 0.f, 0.f};
    };
    auto start = std::make_shared<Start>();
    auto read = Reader(tr, channel);
    return Tween::Custom(
        [tr, start, read, onCapture] {
            start->value = read();
            start->rotation = tr->localRotation();
            if (onCapture) onCapture();
        },
        [tr, start, channel, offsetAt](float e, float) {
            Vector3 o = offsetAt(e);
            switch (channel) {
                case Channel::Position:
                    tr->SetLocalPosition(start->value + o);
                    break;
                case Channel::Rotation:
                    // The offset is in Euler degrees and multiplies on the right, so it turns
                    // about the object's own starting axes.
                    tr->SetLocalRotation(start->rotation * Euler(o));
                    break;
                case Channel::Scale:
                    tr->SetLocalScale(start->value + o);
                    break;
            }
        },
        duration, &t);
}

// The offset depends on e and the arguments alone, so no capture hook is needed.
TweenHandle Punch(Transform& t, Channel channel, Vector3 punch, float duration, int vibrato,
                  float elasticity) {
    return Wiggle(t, channel, duration, [punch, vibrato, elasticity](float e) {
        return PunchOffset(punch, e, vibrato, elasticity);
    });
}

TweenHandle Shake(Transform& t, Channel channel, float duration, Vector3 strength, int vibrato,
                  float randomness, bool fadeOut) {
    // Holds a default object until the capture hook replaces its contents; the pointer is shared,
    // so the offset lambda then reads the drawn values.
    auto offsets = std::make_shared<ShakeOffsets>();
    // Converts a rate per second into a count: 10 over 0.5 seconds gives 5, while 10 over 0.01
    // seconds rounds to 0 and is raised to 1. It uses the duration passed here, so changing the
    // tween's duration later does not change the count.
    int shakes = std::max(1, static_cast<int>(std::lround(vibrato * duration)));
    // Drawn when the shake starts, so its randomness follows the game's seeded order of events.
    return Wiggle(
        t, channel, duration, [offsets](float e) { return offsets->At(e); },
        [offsets, strength, shakes, randomness, fadeOut] {
            *offsets = ShakeOffsets(strength, shakes, randomness, fadeOut);
        });
}

}  // namespace

// The getter defers reading the start position until the tween starts, so movement between this
// call and the start is taken into account.
TweenHandle DOMove(Transform& t, Vector3 to, float duration) {
    Transform* tr = &t;
    return Tween::To<Vector3>(
        t, [tr] { return tr->position(); }, [tr](Vector3 p) { tr->SetPosition(p); }, to, duration);
}
// The axis argument indexes the vector: 0 is x, 1 is y and 2 is z.
TweenHandle DOMoveX(Transform& t, float to, float duration) {
    return MoveAxis<false>(t, 0, to, duration);
}
TweenHandle DOMoveY(Transform& t, float to, float duration) {
    return MoveAxis<false>(t, 1, to, duration);
}
TweenHandle DOMoveZ(Transform& t, float to, float duration) {
    return MoveAxis<false>(t, 2, to, duration);
}

TweenHandle DOLocalMove(Transform& t, Vector3 to, float duration) {
    Transform* tr = &t;
    return Tween::To<Vector3>(
        t, [tr] { return tr->localPosition(); }, [tr](Vector3 p) { tr->SetLocalPosition(p); }, to, duration);
}
TweenHandle DOLocalMoveX(Transform& t, float to, float duration) {
    return MoveAxis<true>(t, 0, to, duration);
}
TweenHandle DOLocalMoveY(Transform& t, float to, float duration) {
    return MoveAxis<true>(t, 1, to, duration);
}
TweenHandle DOLocalMoveZ(Transform& t, float to, float duration) {
    return MoveAxis<true>(t, 2, to, duration);
}

TweenHandle DORotate(Transform& t, Vector3 euler, float duration, RotateMode mode) {
    return Rotate<false>(t, euler, duration, mode);
}
// Here WorldAxisAdd turns about the parent's axes, because the added turn is multiplied onto the
// local rotation.
TweenHandle DOLocalRotate(Transform& t, Vector3 euler, float duration, RotateMode mode) {
    return Rotate<true>(t, euler, duration, mode);
}

// Both end orientations are fixed at capture, so later movement of the transform does not change
// where it turns.
TweenHandle DOLookAt(Transform& t, Vector3 worldPoint, float duration, Vector3 up) {
    Transform* tr = &t;
    auto from = std::make_shared<Quaternion>();
    auto to = std::make_shared<Quaternion>();
    return Tween::Custom(
        [tr, from, to, worldPoint, up] {
            *from = tr->rotation();
            // A point within 1e-6 of the transform gives no usable direction, so the target
            // becomes the current rotation and the tween holds still.
            Vector3 dir = worldPoint - tr->position();
            *to = glm::length(dir) > 1e-6f ? LookRotation(dir, up) : *from;
        },
        [tr, from, to](float e, float) { tr->SetRotation(TweenTraits<Quaternion>::Lerp(*from, *to, e)); },
        duration, &t);
}

TweenHandle DOScale(Transform& t, Vector3 to, float duration) {
    Transform* tr = &t;
    return Tween::To<Vector3>(
        t, [tr] { return tr->localScale(); }, [tr](Vector3 s) { tr->SetLocalScale(s); }, to, duration);
}
// Uses one factor for all three axes: 2 becomes (2, 2, 2).
TweenHandle DOScale(Transform& t, float to, float duration) {
    return DOScale(t, Vector3{to}, duration);
}

TweenHandle DOPunchPosition(Transform& t, Vector3 punch, float duration, int vibrato, float elasticity) {
    return Punch(t, Channel::Position, punch, duration, vibrato, elasticity);
}
TweenHandle DOPunchRotation(Transform& t, Vector3 punch, float duration, int vibrato, float elasticity) {
    return Punch(t, Channel::Rotation, punch, duration, vibrato, elasticity);
}
TweenHandle DOPunchScale(Transform& t, Vector3 punch, float duration, int vibrato, float elasticity) {
    return Punch(t, Channel::Scale, punch, duration, vibrato, elasticity);
}

TweenHandle DOShakePosition(Transform& t, float duration, Vector3 strength, int vibrato, float randomness,
                            bool fadeOut) {
    return Shake(t, Channel::Position, duration, strength, vibrato, randomness, fadeOut);
}
// Spreads one strength over all three axes.
TweenHandle DOShakePosition(Transform& t, float duration, float strength, int vibrato, float randomness,
                            bool fadeOut) {
    return Shake(t, Channel::Position, duration, Vector3{strength}, vibrato, randomness, fadeOut);
}
TweenHandle DOShakeRotation(Transform& t, float duration, Vector3 strength, int vibrato, float randomness,
                            bool fadeOut) {
    return Shake(t, Channel::Rotation, duration, strength, vibrato, randomness, fadeOut);
}
TweenHandle DOShakeScale(Transform& t, float duration, Vector3 strength, int vibrato, float randomness,
                         bool fadeOut) {
    return Shake(t, Channel::Scale, duration, strength, vibrato, randomness, fadeOut);
}

namespace {

// Combines two clocks: the eased value drives travel from the start to the target, and linear time
// drives the hops. The hop height is added to y in whichever space is being written.
TweenHandle Jump(Transform& t, Vector3 to, float power, int jumps, float duration, bool local) {
    Transform* tr = &t;
    auto start = std::make_shared<Vector3>();
    // Zero or negative counts become one hop.
    jumps = std::max(1, jumps);
    return Tween::Custom([tr, start, local] { *start = local ? tr->localPosition() : tr->position(); },
                         [tr, start, to, power, jumps, local](float e, float linear) {
                             // Hops keep an even rhythm in time while the ease shapes the travel.
                             float hop = linear * jumps;
                             // The fraction is the progress within the current hop. With 2 jumps
                             // and linear 0.25, hop is 0.5 and u is 0.5, the top of the first arc.
                             float u = hop - std::floor(hop);
                             // From linear 1 on no height is added, so the landing depends on the
                             // eased travel alone.
                             if (linear >= 1.f) u = 0.f;
                             Vector3 p = *start + (to - *start) * e;
                             // The factor 4u(1 - u) is 0 at both ends of a hop and 1 in the
                             // middle, so each hop peaks at exactly power.
                             p.y += power * 4.f * u * (1.f - u);
                             if (local)
                                 tr->SetLocalPosition(p);
                             else
                                 tr->SetPosition(p);
                         },
                         duration, &t);
}

}  // namespace

TweenHandle DOJump(Transform& t, Vector3 to, float power, int jumps, float duration) {
    return Jump(t, to, power, jumps, duration, false);
}

TweenHandle DOLocalJump(Transform& t, Vector3 to, float power, int jumps, float duration) {
    return Jump(t, to, power, jumps, duration, true);
}

// Builds the path at capture, since its first point is the position the transform has then.
// Waypoints, positions and facing all use the space chosen by options.local.
TweenHandle DOPath(Transform& t, std::vector<Vector3> waypoints, float duration, PathOptions options) {
    Transform* tr = &t;
    auto path = std::make_shared<TweenPath>();
    auto points = std::make_shared<std::vector<Vector3>>(std::move(waypoints));
    auto getPos = [tr, local = options.local] { return local ? tr->localPosition() : tr->position(); };
    return Tween::Custom(
        [path, points, getPos, options] {
            // Copies the waypoints behind the current position, leaving the stored list intact.
            std::vector<Vector3> all{getPos()};
            all.insert(all.end(), points->begin(), points->end());
            *path = TweenPath(std::move(all), options.type);
        },
        [tr, path, options](float e, float) {
            // Reads the path by share of its length or by its raw parameter. The look direction
            // below uses the same function, so it matches the movement.
            auto at = [&](float f) {
                return options.constantSpeed ? path->PointAtLength(f) : path->Point(f);
            };
            Vector3 p = at(e);
            if (options.local)
                tr->SetLocalPosition(p);
            else
                tr->SetPosition(p);
            if (options.lookAhead > 0.f) {
                // Near the end there is nothing ahead, so face along the last stretch instead.
                float ahead = std::min(1.f, e + options.lookAhead);
                // With lookAhead 0.1, e = 0.5 faces the point at 0.6. At e = 1 ahead is also 1, so
                // the direction runs from the point at 0.9 to the current one.
                Vector3 dir = ahead > e ? at(ahead) - p : p - at(std::max(0.f, e - options.lookAhead));
                // Coinciding points give no direction; the last rotation is kept.
                if (glm::length(dir) > 1e-6f) {
                    // In local mode the direction and options.up are both read in the parent's
                    // space.
                    Quaternion q = LookRotation(dir, options.up);
                    if (options.local)
                        tr->SetLocalRotation(q);
                    else
                        tr->SetRotation(q);
                }
            }
        },
        duration, &t);
}

}  // namespace eng
