#pragma once

#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/core/Layers.h"
#include "engine/core/Math.h"
#include "engine/physics/PhysicsEnums.h"

namespace eng {

class Collider;
class Rigidbody;
class Transform;

/// What a ray or shape cast hit first.
struct RaycastHit {
    Vector3 point{0.f};
    Vector3 normal{0.f};
    float distance = 0.f;
    Collider* collider = nullptr;
    /// Interpolated from the mesh's first UV set; only mesh colliders have one.
    Vector2 textureCoord{0.f};
    int triangleIndex = -1;

    Rigidbody* rigidbody() const;
    Transform* transform() const;
};

/// Queries against the current world's colliders. Each query first brings the physics world up to date
/// with transforms moved since the last step. Directions need not be normalised.
class Physics {
public:
    static inline Vector3 gravity{0.f, -9.81f, 0.f};
    /// What QueryTriggerInteraction::UseGlobal means.
    static inline bool queriesHitTriggers = true;

    static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = INFINITY,
                        uint32_t layerMask = kDefaultRaycastLayers,
                        QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
    static bool Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance = INFINITY,
                        uint32_t layerMask = kDefaultRaycastLayers,
                        QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
    /// Every collider the ray crosses, nearest first, one hit each.
    static std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance = INFINITY,
                                              uint32_t layerMask = kDefaultRaycastLayers,
                                              QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
    /// Sweeps a sphere; `distance` is how far it travelled before touching.
    static bool SphereCast(Vector3 origin, float radius, Vector3 direction, RaycastHit& hit,
                           float maxDistance = INFINITY, uint32_t layerMask = kDefaultRaycastLayers,
                           QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
    static bool SphereCast(const Ray& ray, float radius, RaycastHit& hit, float maxDistance = INFINITY,
                           uint32_t layerMask = kDefaultRaycastLayers,
                           QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
    static bool BoxCast(Vector3 center, Vector3 halfExtents, Vector3 direction, RaycastHit& hit,
                        Quaternion orientation = QuaternionIdentity(), float maxDistance = INFINITY,
                        uint32_t layerMask = kDefaultRaycastLayers,
                        QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
    /// Colliders touching or inside the sphere, in creation order.
    static std::vector<Collider*> OverlapSphere(
        Vector3 position, float radius, uint32_t layerMask = kAllLayers,
        QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
    static std::vector<Collider*> OverlapBox(Vector3 center, Vector3 halfExtents,
                                             Quaternion orientation = QuaternionIdentity(),
                                             uint32_t layerMask = kAllLayers,
                                             QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
    static bool CheckSphere(Vector3 position, float radius, uint32_t layerMask = kDefaultRaycastLayers,
                            QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
    /// Pushes transform changes into the physics world now (queries do this themselves).
    static void SyncTransforms();
    /// Where the ray enters the box (0 when it starts inside), if it does within maxDistance.
    static bool IntersectRayBounds(const Bounds& bounds, const Ray& ray, float& distance,
                                   float maxDistance = INFINITY);
};

}  // namespace eng
