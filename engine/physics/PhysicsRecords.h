#pragma once

// Engine-internal bookkeeping shared by the physics world, the queries and the character controller.

#include <BulletCollision/CollisionDispatch/btCollisionObject.h>
#include <LinearMath/btMotionState.h>

#include <array>
#include <cstddef>
#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/physics/BulletShapes.h"
#include "engine/physics/Collider.h"

class btCompoundShape;
class btRigidBody;

namespace eng {

class CharacterController;
class Rigidbody;
struct BodyRecord;

/// A body's pose as the physics world places it. Marked on every write, and when its velocity is set, so a
/// kinematic body standing still need not have its velocity derived again.
struct PoseMotionState : btMotionState {
    explicit PoseMotionState(const btTransform& p) : pose(p) {}
    void getWorldTransform(btTransform& out) const override { out = pose; }
    void setWorldTransform(const btTransform& in) override {
        pose = in;
        written = true;
    }
    btTransform pose;
    bool written = true;
};

enum class Mobility : uint8_t { Static, Kinematic, Dynamic };

/// What the pair filter and the queries read from a Bullet object's user pointer.
struct ProxyInfo {
    enum class Kind : uint8_t { Collider, Body };
    explicit ProxyInfo(Kind k) : kind(k) {}
    Kind kind;
    Mobility mobility = Mobility::Static;
    bool trigger = false;
    int layer = 0;
    const Rigidbody* rigidbody = nullptr;
    /// The physics step from which its Bullet object is as it is now (pose or compound layout): the
    /// narrow phase reruns a pair only when one of its objects changed after the pair's last run.
    uint64_t changedAt = 0;
    uint64_t poseCheckedAt = 0;
    btTransform lastPose = btTransform::getIdentity();
};

struct ColliderRecord : ProxyInfo {
    ColliderRecord() : ProxyInfo(Kind::Collider) {}
    Collider* collider = nullptr;
    /// Its object's transform, which lives as long as the collider; read every step without a call.
    const Transform* transform = nullptr;
    CharacterController* controller = nullptr;
    ColliderShape desc;
    Vector3 scale{1.f};
    BuiltShape shape;
    /// Its own Bullet object: static colliders, triggers and controllers.
    std::unique_ptr<btCollisionObject> object;
    /// Otherwise a child of its rigidbody's compound.
    BodyRecord* host = nullptr;
    int childIndex = -1;
    /// Its place in the physics world's watches, beside its place among the records.
    size_t watch = 0;
    uint64_t version = 0;
    bool dirty = true;
    /// Asked of every pair every step, so kept until the scene's structure changes (StructureVersion).
    uint64_t bodyStamp = 0, listenersStamp = 0;
    Ref<Rigidbody> body;
    /// The behaviours of its object and its rigidbody's object that override a trigger or collision hook.
    std::vector<Ref<Behaviour>> listeners;
};

/// What the step's change check reads for one collider: where its public fields and its object's layer
/// live, and copies of them as they were built, kept apart from the record in one array so the check
/// touches only the collider and its object.
struct ColliderWatch {
    const bool* trigger = nullptr;
    const SceneObject* object = nullptr;
    const std::byte* fields = nullptr;
    int layerSeen = 0;
    bool triggerSeen = false;
    uint8_t size = 0;
    std::array<std::byte, 32> fieldsSeen{};
    /// Its transform's version at the last look for a reparenting (which moves the transform).
    uint64_t transformSeen = 0;
};

struct BodyRecord : ProxyInfo {
    BodyRecord();
    ~BodyRecord();
    Rigidbody* rb = nullptr;
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<PoseMotionState> motion;
    std::unique_ptr<btRigidBody> body;
    std::vector<ColliderRecord*> children;
    uint64_t version = 0;
    /// The physics world's sync pass that last synced it.
    uint64_t syncedAt = 0;
    float builtMass = 0.f;
    bool kinematic = false;
    bool dirty = true;
    Vector3 preStepVelocity{0.f};
};

inline const ProxyInfo* ProxyOf(const btCollisionObject* o) {
    return o ? static_cast<const ProxyInfo*>(o->getUserPointer()) : nullptr;
}

}  // namespace eng
