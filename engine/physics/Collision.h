#pragma once

#include <vector>

#include "engine/core/Math.h"

namespace eng {

class Collider;
class Rigidbody;
class SceneObject;
class Transform;

/// One point where two colliders touch, seen from the receiving side.
struct ContactPoint {
    Vector3 point{0.f};
    /// Points away from the other collider, toward this one.
    Vector3 normal{0.f};
    /// Negative when the shapes overlap.
    float separation = 0.f;
    Collider* thisCollider = nullptr;
    Collider* otherCollider = nullptr;
};

/// What OnCollisionEnter/Stay/Exit receive: the other party and the contacts of this step. Valid only
/// during the call.
struct Collision {
    std::vector<ContactPoint> contacts;
    /// The other body's velocity minus this body's, before the step that made the contact.
    Vector3 relativeVelocity{0.f};
    Collider* collider = nullptr;
    SceneObject* gameObject = nullptr;
    Rigidbody* rigidbody = nullptr;
    Transform* transform = nullptr;

    int contactCount() const { return static_cast<int>(contacts.size()); }
};

}  // namespace eng
