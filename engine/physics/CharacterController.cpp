#include "engine/physics/CharacterController.h"

#include <BulletCollision/CollisionShapes/btCapsuleShape.h>

#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/time/Time.h"

namespace eng {

namespace {

constexpr int kSlideIterations = 4;
constexpr float kMinMove = 1e-5f;
const Vector3 kUp{0.f, 1.f, 0.f};

// Sweeps the capsule grown by the skin width, so whatever it stops at lies one skin away along the
// surface normal, whatever the angle of approach.
class MoveSweeper {
public:
    MoveSweeper(PhysicsWorld& w, const CharacterController& cc, float radius, float cylinder, float skin)
        : _w(w), _cc(cc), _shape(radius + skin, cylinder) {}

    // Moves toward `pos + delta` until the grown capsule touches; returns whether it did, and the normal.
    bool Step(Vector3& pos, Vector3 delta, Vector3& normal, float* travelled = nullptr) {
        float len = glm::length(delta);
        if (len < kMinMove) return false;
        Vector3 dir = delta / len;
        PhysicsWorld::SweepHit hit;
        bool blocked = Sweep(pos, pos + delta, hit);
        if (blocked && hit.fraction * len < 1e-3f && std::fabs(glm::dot(hit.normal, dir)) < 0.1f) {
            // Touching a surface we glide along: Bullet may call that a hit at once. Lift off it a hair.
            pos += (glm::dot(hit.normal, dir) > 0.f ? -hit.normal : hit.normal) * 2e-3f;
            blocked = Sweep(pos, pos + delta, hit);
        }
        if (!blocked) {
            pos += delta;
            if (travelled) *travelled = len;
            return false;
        }
        float dist = std::max(hit.fraction * len - kBackOff, 0.f);
        pos += dir * dist;
        normal = hit.normal;
        if (glm::dot(normal, dir) > 0.f) normal = -normal;
        if (travelled) *travelled = dist;
        return true;
    }
    bool Sweep(Vector3 from, Vector3 to, PhysicsWorld::SweepHit& hit) {
        return _w.SweepController(_cc, _shape, from, to, hit);
    }

private:
    static constexpr float kBackOff = 1e-4f;
    PhysicsWorld& _w;
    const CharacterController& _cc;
    btCapsuleShape _shape;
};

}  // namespace

ColliderShape CharacterController::Shape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Capsule;
    s.center = center;
    s.radius = radius;
    s.height = height;
    s.direction = 1;
    s.upright = true;
    return s;
}

namespace {

struct MoveResult {
    Vector3 position{0.f};
    CollisionFlags flags = CollisionFlags::None;
    bool landedSteep = false;
};

// Up by the rise plus the step allowance, across with slides, then down by the fall plus whatever of the
// step was used, probing a little further to learn whether something walkable is underneath.
MoveResult Attempt(MoveSweeper& sweeper, Vector3 start, Vector3 displacement, float stepUp, float skin,
                   float cosLimit, float groundY) {
    MoveResult out;
    Vector3 pos = start;
    float rise = std::max(displacement.y, 0.f);
    float fall = std::max(-displacement.y, 0.f);
    Vector3 n;
    float travelled = 0.f;
    if (sweeper.Step(pos, kUp * (rise + stepUp), n, &travelled) && travelled < rise)
        out.flags |= CollisionFlags::Above;
    float stepped = std::max(pos.y - start.y - rise, 0.f);

    // Every side contact acts as a vertical wall: slopes and steps are climbed by the step allowance alone,
    // so a capsule's round bottom never rides up an edge.
    Vector3 remaining{displacement.x, 0.f, displacement.z};
    for (int i = 0; i < kSlideIterations && glm::length(remaining) > kMinMove; ++i) {
        Vector3 from = pos;
        if (!sweeper.Step(pos, remaining, n)) break;
        remaining -= pos - from;
        n = SafeNormalize(Vector3{n.x, 0.f, n.z});
        out.flags |= CollisionFlags::Sides;
        remaining -= n * glm::dot(remaining, n);
    }

    // Probing one skin further than the fall tells whether we stand on something.
    float down = stepped + fall;
    float probe = down + skin;
    PhysicsWorld::SweepHit ground;
    if (sweeper.Sweep(pos, pos - kUp * probe, ground)) {
        float dropped = std::min(ground.fraction * probe, down);
        pos.y -= dropped;
        Vector3 gn = ground.normal.y < 0.f ? -ground.normal : ground.normal;
        // A step's edge under the round bottom reads as steep, yet it is the step we are climbing.
        float climbed = ground.point.y - groundY;
        bool stepEdge = stepUp > 0.f && climbed > 0.01f && climbed <= stepUp + 0.01f;
        if (gn.y >= cosLimit - 1e-4f || stepEdge) {
            out.flags |= CollisionFlags::Below;
        } else {
            out.flags |= CollisionFlags::Sides;
            out.landedSteep = true;
            // Too steep to stand on (a slope, or a ledge's edge under the round bottom): slide down it.
            Vector3 slide = -kUp * (down - dropped);
            slide -= gn * glm::dot(slide, gn);
            sweeper.Step(pos, slide, n);
        }
    } else {
        pos.y -= down;
    }
    out.position = pos;
    return out;
}

}  // namespace

CollisionFlags CharacterController::Move(Vector3 displacement) {
    if (!isActiveAndEnabled()) return CollisionFlags::None;
    PhysicsWorld& w = world().System<PhysicsWorld>();
    w.SyncTransforms();
    float r = std::max(radius, 1e-3f);
    float cylinder = std::max(height - 2.f * r, 0.f);
    float skin = std::max(skinWidth, 1e-3f);
    float cosLimit = std::cos(Mathf::Clamp(slopeLimit, 0.f, 90.f) * Mathf::Deg2Rad);
    MoveSweeper sweeper(w, *this, r, cylinder, skin);

    Vector3 start = transform().position() + center;
    bool walking = glm::length(Vector3{displacement.x, 0.f, displacement.z}) > kMinMove;
    float stepUp = walking && isGrounded() ? std::max(stepOffset, 0.f) : 0.f;
    // Where the feet would rest: the bottom of the capsule less the skin gap.
    float groundY = start.y - std::max(height * 0.5f, r) - skin;
    MoveResult result = Attempt(sweeper, start, displacement, stepUp, skin, cosLimit, groundY);
    // A step that lands on something too steep was no step: walk into it instead.
    if (stepUp > 0.f && result.landedSteep)
        result = Attempt(sweeper, start, displacement, 0.f, skin, cosLimit, groundY);

    Vector3 moved = result.position - start;
    transform().SetPosition(transform().position() + moved);
    float dt = Time::deltaTime();
    _velocity = dt > 0.f ? moved / dt : Vector3{0.f};
    _flags = result.flags;
    return result.flags;
}

}  // namespace eng
