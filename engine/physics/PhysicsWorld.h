#pragma once

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/TransformMoves.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsEvents.h"

class btDiscreteDynamicsWorld;
class btCollisionObject;
class btConvexShape;

namespace eng {

class Collider;
class Rigidbody;
class CharacterController;
struct BodyRecord;
struct ColliderRecord;
struct ColliderWatch;
struct ProxyInfo;
struct BulletContext;

/// The world's Bullet simulation: owns the dynamics world, keeps it in step with colliders, rigidbodies
/// and transforms, steps it each fixed step and raises trigger and collision events.
class PhysicsWorld : public WorldSystem {
public:
    PhysicsWorld();
    ~PhysicsWorld() override;
    /// The current world's physics (created on first use), or null when no world is current.
    static PhysicsWorld* Current();

    int Order() const override { return -100; }
    /// Syncs moved static and kinematic colliders, steps by Time::fixedDeltaTime(), writes dynamic poses
    /// back, then raises the step's events.
    void FixedStep() override;

    /// Brings Bullet up to date with transforms moved since the last sync; every query calls it.
    void SyncTransforms();

    void Register(Collider& c);
    /// Removes it at once; pairs it was in end, and their exits wait for the next step.
    void Unregister(Collider& c);
    /// Raises the exits a collider about to be destroyed still owes (PhysicsEvents says when they wait).
    void RaiseWaitingExits(const Collider& c) { _events.RaiseWaitingExits(c); }
    void Register(Rigidbody& rb);
    void Unregister(Rigidbody& rb);

    btDiscreteDynamicsWorld& bulletWorld();
    /// The collider a query result names: the object and, for a rigidbody's compound, its child index.
    Collider* ColliderOf(const btCollisionObject* object, int childIndex) const;
    /// The Bullet object the collider lives in (its own, or its rigidbody's), or null.
    const btCollisionObject* ObjectOf(const Collider& c) const;
    /// Engine use: the bookkeeping behind a collider (its built shape), or null while it is not in the world.
    const ColliderRecord* RecordOf(const Collider& c) const;

    /// How often a collider's own Bullet object was rebuilt or given a new pose, so far.
    uint64_t colliderRefreshes() const { return _colliderRefreshes; }

    /// A convex sweep for the character controller: blocking colliders only, the controller itself skipped.
    struct SweepHit {
        float fraction = 1.f;
        Vector3 point{0.f}, normal{0.f};
        Collider* collider = nullptr;
    };
    bool SweepController(const CharacterController& cc, const btConvexShape& shape, Vector3 from, Vector3 to,
                         SweepHit& hit);

private:
    void ResolveDirty();
    void CheckComponentChanges();
    void Watch(ColliderRecord& r);
    void AttachCollider(ColliderRecord& r);
    void DetachCollider(ColliderRecord& r);
    void BuildOwnObject(ColliderRecord& r);
    void RebuildBody(BodyRecord& b);
    void RemoveBodyFromWorld(BodyRecord& b);
    void SyncCollider(ColliderRecord& r, bool stepping);
    /// An object given a transform of another type (a RectTransform) frees the old one: the records take
    /// their objects' transforms again whenever the structure has changed.
    void TakeTransforms();
    void SyncBody(BodyRecord& b, bool stepping);
    /// SyncBody, once a pass (`_syncPass`) however many of its transforms moved.
    void SyncBodyOnce(BodyRecord& b, bool stepping);
    /// Brings Bullet the poses of the records whose transforms moved since the last sync.
    void SyncMoved(bool stepping);
    using OnObject = std::vector<std::pair<const SceneObject*, ProxyInfo*>>;
    void AddOnObject(const SceneObject& o, ProxyInfo& p);
    void RemoveOnObject(const SceneObject& o, ProxyInfo& p);
    /// The first of `o`'s records in `_onObject`, or where they would go.
    OnObject::iterator LowerOnObject(const SceneObject& o);
    void PushBodyState(BodyRecord& b, float dt);
    void PullBodyState(BodyRecord& b);
    BodyRecord* FindHost(const Collider& c) const;
    void CollectPairs(PhysicsEvents::Frame& frame);

    std::unique_ptr<BulletContext> _bt;
    std::vector<std::unique_ptr<ColliderRecord>> _colliders;
    /// One per record, in the same order.
    std::vector<ColliderWatch> _watches;
    uint64_t _structureSeen = 0;
    uint64_t _layersSeen = 0;
    // The structure version at which the records' transforms were last taken from their objects.
    uint64_t _transformsTakenAt = 0;
    std::vector<std::unique_ptr<BodyRecord>> _bodies;
    /// The transforms of every collider and rigidbody registered, so a sync reads only those that moved.
    TransformMoves _moves;
    std::vector<Transform*> _moved;
    /// Every record by the object its component sits on, sorted by object: what a moved transform reaches.
    OnObject _onObject;
    std::vector<BodyRecord*> _kinematicMoves;
    /// Set when the records' transforms may have been replaced: the next sync looks at every record.
    bool _syncAll = true;
    uint64_t _syncPass = 0;
    PhysicsEvents _events;
    PhysicsEvents::Frame _frame;
    bool _anyDirty = false;
    uint64_t _colliderRefreshes = 0;
};

}  // namespace eng
