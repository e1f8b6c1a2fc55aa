/*
 * Answers ray, sweep and overlap queries against the Bullet world. A query first brings the
 * physics world up to date with the transforms, then runs a Bullet test with a callback that
 * filters by layer and trigger setting, and finally turns Bullet's result back into engine
 * colliders. Resolve does that last mapping for rays, sweeps and overlaps alike, since a Bullet
 * object may stand for one collider or for a body with several children. IntersectRayBounds is
 * plain arithmetic and needs no physics world.
 */
#include "engine/physics/Physics.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <map>

#include "engine/core/World.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsRecords.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace eng {

Rigidbody* RaycastHit::rigidbody() const {
    // Looked up when asked, not when the ray was cast, so the collider must still exist and the
    // answer follows later changes in the hierarchy.
    return collider ? collider->attachedRigidbody() : nullptr;
}

Transform* RaycastHit::transform() const {
    if (!collider) return nullptr;
    // The body's transform comes first, so a hit on a child collider reports the object that moves
    // as a whole.
    if (Rigidbody* rb = collider->attachedRigidbody()) return &rb->transform();
    return &collider->transform();
}

namespace {

// Bullet works in floats: an unbounded query is capped where its hit fractions still resolve millimetres.
constexpr float kMaxQueryDistance = 1e4f;

PhysicsWorld* SyncedWorld() {
    PhysicsWorld* pw = PhysicsWorld::Current();
    // Without this, a query would test objects where they stood before transforms were last
    // changed. A null result means no current physics world, which callers report as no hit.
    if (pw) pw->SyncTransforms();
    return pw;
}

struct QueryFilter {
    uint32_t mask;
    bool triggers;
    bool Accept(const ColliderRecord* r) const {
        // Bit n of the mask stands for layer n: mask 8 (binary 1000) accepts layer 3 and nothing
        // else.
        if (!r || !((mask >> r->collider->gameObject().layer()) & 1u)) return false;
        // A record with a controller passes even if its collider is marked as a trigger and
        // triggers are excluded.
        return triggers || !r->collider->isTrigger || r->controller;
    }
    // The coarse test for whole Bullet objects, made before any exact geometry work. Letting a
    // body through here is not final, because the callbacks run Accept on the child that was hit.
    bool AcceptObject(const btCollisionObject* o) const {
        const ProxyInfo* p = ProxyOf(o);
        if (!p) return false;
        // A rigidbody's children may sit on several layers; those are checked per hit.
        if (p->kind == ProxyInfo::Kind::Body) return true;
        return Accept(static_cast<const ColliderRecord*>(p));
    }
};

QueryFilter MakeFilter(uint32_t mask, QueryTriggerInteraction q) {
    // UseGlobal reads the static setting at the time of the query, so changing it affects the next
    // call.
    bool triggers = q == QueryTriggerInteraction::UseGlobal ? Physics::queriesHitTriggers
                                                            : q == QueryTriggerInteraction::Collide;
    return {mask, triggers};
}

// The collider a result names; for own objects the index is a mesh triangle, for compounds a child.
const ColliderRecord* Resolve(const btCollisionObject* o, int index, int& triangle) {
    const ProxyInfo* p = ProxyOf(o);
    triangle = -1;
    if (!p) return nullptr;
    if (p->kind == ProxyInfo::Kind::Collider) {
        triangle = index;
        return static_cast<const ColliderRecord*>(p);
    }
    auto* b = static_cast<const BodyRecord*>(p);
    // Relies on the body's children being in the same order as the compound's child shapes.
    if (index >= 0 && index < static_cast<int>(b->children.size())) return b->children[index];
    // Without a usable index a lone child is the clear answer; among several the hit can't be
    // assigned, so null makes the callers ignore it.
    return b->children.size() == 1 ? b->children[0] : nullptr;
}

// Interpolates the mesh's first UV set at the hit point by barycentric weights. Colliders without
// a mesh, hits without a triangle, and meshes whose UV count differs from their vertex count give
// (0, 0).
Vector2 TextureCoord(const PhysicsWorld& w, const Collider& c, int triangle, Vector3 point) {
    const ColliderRecord* r = w.RecordOf(c);
    if (!r || !r->shape.mesh || triangle < 0 ||
        static_cast<size_t>(triangle) * 3 + 2 >= r->shape.indices.size())
        return Vector2{0.f};
    const Mesh& m = *r->shape.mesh;
    if (m.uv[0].size() != m.vertices.size()) return Vector2{0.f};
    const int* idx = &r->shape.indices[static_cast<size_t>(triangle) * 3];
    // The corners go to world space because the hit point is given there.
    Vector3 a = c.transform().TransformPoint(m.vertices[idx[0]]);
    Vector3 b = c.transform().TransformPoint(m.vertices[idx[1]]);
    Vector3 d = c.transform().TransformPoint(m.vertices[idx[2]]);
    Vector3 e0 = b - a, e1 = d - a, ep = point - a;
    float d00 = glm::dot(e0, e0), d01 = glm::dot(e0, e1), d11 = glm::dot(e1, e1);
    float d20 = glm::dot(ep, e0), d21 = glm::dot(ep, e1);
    float den = d00 * d11 - d01 * d01;
    // A triangle with almost no area would divide by nearly zero, so the first corner's UV stands
    // in.
    if (std::fabs(den) < 1e-12f) return m.uv[0][idx[0]];
    // v weighs the second corner and u the third. At the second corner ep equals e0, which gives v
    // = 1 and u = 0, so exactly its UV comes out.
    float v = (d11 * d20 - d01 * d21) / den, u = (d00 * d21 - d01 * d20) / den;
    return m.uv[0][idx[0]] * (1.f - v - u) + m.uv[0][idx[1]] * v + m.uv[0][idx[2]] * u;
}

struct RayHitRecord {
    // Share of the ray's length from 0 to 1; MakeHit turns it into a distance.
    float fraction = 1.f;
    Vector3 normal{0.f};
    Collider* collider = nullptr;
    int triangle = -1;
};

struct RayCallback : btCollisionWorld::RayResultCallback {
    // `all` collects every collider crossed; otherwise only the nearest hit is kept in `best`.
    RayCallback(QueryFilter f, std::vector<RayHitRecord>* all) : filter(f), all(all) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return filter.AcceptObject(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        // Bullet gives no local shape info for a plain convex shape, hence -1. For a compound it
        // puts the child's index in the same field as a mesh's triangle index.
        int index = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        RayHitRecord h;
        const ColliderRecord* rec = Resolve(r.m_collisionObject, index, h.triangle);
        // Returning the current fraction unchanged leaves the ray at its length, so a filtered
        // collider doesn't hide what is behind it.
        if (!filter.Accept(rec)) return m_closestHitFraction;
        h.collider = rec->collider;
        h.fraction = r.m_hitFraction;
        btVector3 n = normalInWorldSpace
                          ? r.m_hitNormalLocal
                          : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        h.normal = SafeNormalize(FromBt(n));
        // hasHit() tests this pointer, so it must be set for CastRay to report a hit.
        m_collisionObject = r.m_collisionObject;
        if (all) {
            // One hit per collider: a mesh can be crossed several times.
            auto it =
                std::find_if(all->begin(), all->end(), [&](auto& x) { return x.collider == h.collider; });
            if (it == all->end())
                all->push_back(h);
            else if (h.fraction < it->fraction)
                *it = h;
            // The fraction stays at its starting value here, so Bullet goes on reporting hits
            // beyond this one.
            return m_closestHitFraction;
        }
        // Shortens the ray to this hit, so that later candidates have to be nearer to count.
        m_closestHitFraction = h.fraction;
        best = h;
        return h.fraction;
    }
    QueryFilter filter;
    std::vector<RayHitRecord>* all;
    RayHitRecord best;
};

RaycastHit MakeHit(const PhysicsWorld& w, const RayHitRecord& h, Vector3 origin, Vector3 dir, float length) {
    RaycastHit hit;
    // Needs the unit direction and length that were used for the cast: fraction 0.25 of a length
    // of 40 gives distance 10.
    hit.distance = h.fraction * length;
    hit.point = origin + dir * hit.distance;
    hit.normal = h.normal;
    hit.collider = h.collider;
    hit.triangleIndex = h.triangle;
    hit.textureCoord = TextureCoord(w, *h.collider, h.triangle, hit.point);
    return hit;
}

// Normalises the direction and caps the distance in place, so callers must go on with the changed
// values. Direction (0, 0, 4) becomes (0, 0, 1), and an infinite distance becomes 10000.
bool PrepareCast(Vector3& dir, float& maxDistance) {
    float len = glm::length(dir);
    // Written as negated comparisons so that NaN fails as well as zero or negative input.
    if (!(len > 1e-8f) || !(maxDistance > 0.f)) return false;
    dir /= len;
    maxDistance = std::min(maxDistance, kMaxQueryDistance);
    return true;
}

// The nearest hit, or with `all` every collider crossed (nearest first).
bool CastRay(PhysicsWorld& w, Vector3 origin, Vector3 dir, float length, QueryFilter f, RayHitRecord& best,
             std::vector<RayHitRecord>* all = nullptr) {
    RayCallback cb(f, all);
    btVector3 from = ToBt(origin), to = ToBt(origin + dir * length);
    w.bulletWorld().rayTest(from, to, cb);
    if (all)
        std::stable_sort(all->begin(), all->end(), [](auto& a, auto& b) { return a.fraction < b.fraction; });
    // When `all` is given, best keeps its defaults and the hits are in the list.
    best = cb.best;
    return cb.hasHit();
}

// Extends Bullet's closest-hit callback to remember which collider and triangle were hit, as the
// base class knows just the Bullet object.
struct SweepCallback : btCollisionWorld::ClosestConvexResultCallback {
    SweepCallback(QueryFilter f, const btVector3& from, const btVector3& to)
        : ClosestConvexResultCallback(from, to), filter(f) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return filter.AcceptObject(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
        int index = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        int tri = -1;
        const ColliderRecord* rec = Resolve(r.m_hitCollisionObject, index, tri);
        if (!filter.Accept(rec)) return m_closestHitFraction;
        // Set together with the base class's fraction, point and normal, so that all of them
        // describe the same hit. A filtered result returns earlier and changes none of them.
        collider = rec->collider;
        triangle = tri;
        return ClosestConvexResultCallback::addSingleResult(r, normalInWorldSpace);
    }
    QueryFilter filter;
    Collider* collider = nullptr;
    int triangle = -1;
};

bool Sweep(const btConvexShape& shape, Vector3 origin, Quaternion rotation, Vector3 dir, RaycastHit& hit,
           float maxDistance, uint32_t mask, QueryTriggerInteraction q) {
    if (!PrepareCast(dir, maxDistance)) return false;
    PhysicsWorld* w = SyncedWorld();
    if (!w) return false;
    // Both ends share one rotation, so the shape slides without turning.
    btTransform from = ToBt(origin, rotation), to = ToBt(origin + dir * maxDistance, rotation);
    SweepCallback cb(MakeFilter(mask, q), from.getOrigin(), to.getOrigin());
    w->bulletWorld().convexSweepTest(&shape, from, to, cb, 0.f);
    // For a sweep, hasHit() means the closest fraction fell below 1.
    if (!cb.hasHit() || !cb.collider) return false;
    // The caller's hit is written from here on, so a miss leaves its old contents alone.
    hit = RaycastHit{};
    hit.distance = cb.m_closestHitFraction * maxDistance;
    hit.point = FromBt(cb.m_hitPointWorld);
    hit.normal = SafeNormalize(FromBt(cb.m_hitNormalWorld));
    hit.collider = cb.collider;
    hit.triangleIndex = cb.triangle;
    hit.textureCoord = TextureCoord(*w, *cb.collider, cb.triangle, hit.point);
    return true;
}

struct OverlapCallback : btCollisionWorld::ContactResultCallback {
    OverlapCallback(QueryFilter f, const btCollisionObject* probe) : filter(f), probe(probe) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return filter.AcceptObject(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int i0,
                             const btCollisionObjectWrapper* w1, int, int i1) override {
        // Bullet can report contact points for shapes that are still slightly apart; a gap of more
        // than 0.0001 doesn't count as overlap.
        if (cp.getDistance() > 1e-4f) return 0.f;
        // Bullet may pass the probe as either of the two objects, so the other one and its index
        // are picked by comparison.
        bool otherIs1 = w0->getCollisionObject() == probe;
        const btCollisionObjectWrapper* other = otherIs1 ? w1 : w0;
        int tri = -1;
        const ColliderRecord* rec = Resolve(other->getCollisionObject(), otherIs1 ? i1 : i0, tri);
        // Keyed by instance ID: a collider touching at several points is listed once, and the
        // results come out in ID order.
        if (filter.Accept(rec)) found[rec->collider->GetInstanceID()] = rec->collider;
        return 0.f;
    }
    QueryFilter filter;
    const btCollisionObject* probe;
    std::map<uint64_t, Collider*> found;
};

std::vector<Collider*> Overlap(btCollisionShape& shape, Vector3 center, Quaternion rotation, uint32_t mask,
                               QueryTriggerInteraction q) {
    std::vector<Collider*> out;
    PhysicsWorld* w = SyncedWorld();
    if (!w) return out;
    // A temporary object that is not added to the world. It borrows the caller's shape, which has
    // to outlive the test.
    btCollisionObject probe;
    probe.setCollisionShape(&shape);
    probe.setWorldTransform(ToBt(center, rotation));
    OverlapCallback cb(MakeFilter(mask, q), &probe);
    w->bulletWorld().contactTest(&probe, cb);
    for (auto& [id, c] : cb.found)
        out.push_back(c);
    return out;
}

}  // namespace

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, uint32_t layerMask,
                      QueryTriggerInteraction q) {
    return Raycast(ray.origin, ray.direction, hit, maxDistance, layerMask, q);
}

bool Physics::Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance,
                      uint32_t layerMask, QueryTriggerInteraction q) {
    // Direction and distance are by-value parameters, so the changes stay local, and MakeHit below
    // gets the same values as the cast.
    if (!PrepareCast(direction, maxDistance)) return false;
    PhysicsWorld* w = SyncedWorld();
    if (!w) return false;
    RayHitRecord best;
    if (!CastRay(*w, origin, direction, maxDistance, MakeFilter(layerMask, q), best)) return false;
    hit = MakeHit(*w, best, origin, direction, maxDistance);
    return true;
}

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, uint32_t layerMask,
                                            QueryTriggerInteraction q) {
    std::vector<RaycastHit> out;
    Vector3 dir = ray.direction;
    if (!PrepareCast(dir, maxDistance)) return out;
    PhysicsWorld* w = SyncedWorld();
    if (!w) return out;
    std::vector<RayHitRecord> all;
    RayHitRecord best;
    // The list comes back sorted by fraction, so the hits are built nearest first. `best` just
    // fills the parameter.
    CastRay(*w, ray.origin, dir, maxDistance, MakeFilter(layerMask, q), best, &all);
    for (auto& h : all)
        out.push_back(MakeHit(*w, h, ray.origin, dir, maxDistance));
    return out;
}

bool Physics::SphereCast(Vector3 origin, float radius, Vector3 direction, RaycastHit& hit, float maxDistance,
                         uint32_t layerMask, QueryTriggerInteraction q) {
    // A zero or negative radius becomes 0.0001, which makes the cast close to a ray instead of an
    // invalid shape.
    btSphereShape shape(std::max(radius, 1e-4f));
    return Sweep(shape, origin, QuaternionIdentity(), direction, hit, maxDistance, layerMask, q);
}

bool Physics::SphereCast(const Ray& ray, float radius, RaycastHit& hit, float maxDistance, uint32_t layerMask,
                         QueryTriggerInteraction q) {
    return SphereCast(ray.origin, radius, ray.direction, hit, maxDistance, layerMask, q);
}

bool Physics::BoxCast(Vector3 center, Vector3 halfExtents, Vector3 direction, RaycastHit& hit,
                      Quaternion orientation, float maxDistance, uint32_t layerMask,
                      QueryTriggerInteraction q) {
    // Negative half extents are mirrored and flat ones thickened to 0.001, so a box with a zero
    // side still has volume.
    Vector3 he = glm::max(glm::abs(halfExtents), Vector3{1e-3f});
    btBoxShape shape(ToBt(he));
    // The margin is a quarter of the thinnest half extent, at most 0.04: 0.05 gives 0.0125, while
    // 1 gives 0.04. A fixed 0.04 would take up most of a thin box.
    shape.setMargin(std::min(0.04f, std::min({he.x, he.y, he.z}) * 0.25f));
    return Sweep(shape, center, orientation, direction, hit, maxDistance, layerMask, q);
}

std::vector<Collider*> Physics::OverlapSphere(Vector3 position, float radius, uint32_t layerMask,
                                              QueryTriggerInteraction q) {
    btSphereShape shape(std::max(radius, 1e-4f));
    return Overlap(shape, position, QuaternionIdentity(), layerMask, q);
}

std::vector<Collider*> Physics::OverlapBox(Vector3 center, Vector3 halfExtents, Quaternion orientation,
                                           uint32_t layerMask, QueryTriggerInteraction q) {
    Vector3 he = glm::max(glm::abs(halfExtents), Vector3{1e-3f});
    btBoxShape shape(ToBt(he));
    // Same margin rule as in BoxCast, so both queries treat a given box alike.
    shape.setMargin(std::min(0.04f, std::min({he.x, he.y, he.z}) * 0.25f));
    return Overlap(shape, center, orientation, layerMask, q);
}

bool Physics::CheckSphere(Vector3 position, float radius, uint32_t layerMask, QueryTriggerInteraction q) {
    // Runs the full overlap and builds its list, so it costs as much as OverlapSphere.
    return !OverlapSphere(position, radius, layerMask, q).empty();
}

void Physics::SyncTransforms() {
    SyncedWorld();
}

// Slab test: the ray's range is cut down axis by axis to the part between the box's two planes,
// and an empty range is a miss. `distance` is written on a hit.
bool Physics::IntersectRayBounds(const Bounds& bounds, const Ray& ray, float& distance, float maxDistance) {
    Vector3 dir = SafeNormalize(ray.direction);
    if (dir == Vector3{0.f}) return false;
    float tMin = 0.f, tMax = maxDistance;
    Vector3 lo = bounds.min(), hi = bounds.max();
    for (int i = 0; i < 3; ++i) {
        // A ray parallel to these planes can't cross them, so it misses if it starts outside and
        // is not limited by this axis otherwise. This also avoids dividing by zero.
        if (std::fabs(dir[i]) < 1e-12f) {
            if (ray.origin[i] < lo[i] || ray.origin[i] > hi[i]) return false;
            continue;
        }
        float t0 = (lo[i] - ray.origin[i]) / dir[i], t1 = (hi[i] - ray.origin[i]) / dir[i];
        // With a negative direction the far plane comes out first; swapping keeps t0 as the entry
        // and t1 as the exit.
        if (t0 > t1) std::swap(t0, t1);
        tMin = std::max(tMin, t0);
        tMax = std::min(tMax, t1);
        if (tMin > tMax) return false;
    }
    // From z = -5 along +Z into a box from -1 to 1, the entry is at 4 and the exit at 6, so this
    // gives 4. A ray starting inside gives 0, because tMin starts there.
    distance = tMin;
    return true;
}

}  // namespace eng
