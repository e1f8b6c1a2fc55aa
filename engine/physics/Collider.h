#pragma once

#include <memory>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/BlockPool.h"
#include "engine/core/Math.h"
#include "engine/core/Mesh.h"
#include "engine/core/Reflection.h"

namespace eng {

class Rigidbody;
class PhysicsWorld;
struct ColliderRecord;

/// The geometry a collider stands for, in its object's local space before scale.
struct ColliderShape {
    enum class Kind : int { None, Box, Sphere, Capsule, Cylinder, Mesh };
    Kind kind = Kind::None;
    Vector3 center{0.f};
    Vector3 size{1.f};
    float radius = 0.5f;
    float height = 2.f;
    int direction = 1;
    std::shared_ptr<const Mesh> mesh;
    bool convex = false;
    /// Character controllers stay upright and ignore the object's rotation and scale.
    bool upright = false;
    bool operator==(const ColliderShape&) const = default;
};

/// A shape in the physics world. Enabling, disabling and activation add and remove it; leaving a trigger
/// that way raises OnTriggerExit on both sides (see PhysicsEvents for when).
class Collider : public Behaviour {
public:
    bool isTrigger = false;

    // The physics world reads every collider's fields each step: kept together, the pass streams.
    static void* operator new(std::size_t size) { return BlockPool::Allocate(size); }
    static void operator delete(void* p, std::size_t size) { BlockPool::Free(p, size); }

    /// World-space box around the shape.
    Bounds bounds() const;
    /// The nearest enabled rigidbody on this object or an ancestor, or null for a static collider.
    Rigidbody* attachedRigidbody() const;
    /// What the physics world builds from; changes are picked up at the next physics step.
    virtual ColliderShape Shape() const = 0;
    /// Whether Shape() would equal `shape`, checked in place: the physics world asks every step.
    virtual bool HasShape(const ColliderShape& shape) const { return Shape() == shape; }

    static void Reflect(FieldTable<Collider>& f) { f.Add("isTrigger", &Collider::isTrigger, false); }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class PhysicsWorld;
    ColliderRecord* _record = nullptr;
};

/// A box of `size` around `center`.
class BoxCollider : public Collider {
public:
    Vector3 center{0.f};
    Vector3 size{1.f};
    ColliderShape Shape() const override;
    // Only these fields go into the shape; the rest of a shape made here keeps its defaults.
    bool HasShape(const ColliderShape& s) const override {
        return s.kind == ColliderShape::Kind::Box && s.center == center && s.size == size;
    }
    static void Reflect(FieldTable<BoxCollider>& f) {
        f.Add("center", &BoxCollider::center, Vector3{0.f}).Add("size", &BoxCollider::size, Vector3{1.f});
    }
};

/// A sphere; a non-uniform scale uses the largest axis.
class SphereCollider : public Collider {
public:
    Vector3 center{0.f};
    float radius = 0.5f;
    ColliderShape Shape() const override;
    // Only these fields go into the shape; the rest of a shape made here keeps its defaults.
    bool HasShape(const ColliderShape& s) const override {
        return s.kind == ColliderShape::Kind::Sphere && s.center == center && s.radius == radius;
    }
    static void Reflect(FieldTable<SphereCollider>& f) {
        f.Add("center", &SphereCollider::center, Vector3{0.f}).Add("radius", &SphereCollider::radius, 0.5f);
    }
};

/// A capsule `height` tall end to end along `direction` (0 = X, 1 = Y, 2 = Z).
class CapsuleCollider : public Collider {
public:
    Vector3 center{0.f};
    float radius = 0.5f;
    float height = 2.f;
    int direction = 1;
    ColliderShape Shape() const override;
    // Only these fields go into the shape; the rest of a shape made here keeps its defaults.
    bool HasShape(const ColliderShape& s) const override {
        return s.kind == ColliderShape::Kind::Capsule && s.center == center && s.radius == radius &&
               s.height == height && s.direction == direction;
    }
    static void Reflect(FieldTable<CapsuleCollider>& f) {
        f.Add("center", &CapsuleCollider::center, Vector3{0.f})
            .Add("radius", &CapsuleCollider::radius, 0.5f)
            .Add("height", &CapsuleCollider::height, 2.f)
            .Add("direction", &CapsuleCollider::direction, 1);
    }
};

/// A cylinder `height` tall along `direction`, matching the cylinder primitive by default.
class CylinderCollider : public Collider {
public:
    Vector3 center{0.f};
    float radius = 0.5f;
    float height = 2.f;
    int direction = 1;
    ColliderShape Shape() const override;
    // Only these fields go into the shape; the rest of a shape made here keeps its defaults.
    bool HasShape(const ColliderShape& s) const override {
        return s.kind == ColliderShape::Kind::Cylinder && s.center == center && s.radius == radius &&
               s.height == height && s.direction == direction;
    }
    static void Reflect(FieldTable<CylinderCollider>& f) {
        f.Add("center", &CylinderCollider::center, Vector3{0.f})
            .Add("radius", &CylinderCollider::radius, 0.5f)
            .Add("height", &CylinderCollider::height, 2.f)
            .Add("direction", &CylinderCollider::direction, 1);
    }
};

/// A triangle mesh (static only), or its convex hull when `convex` (may move with a rigidbody).
class MeshCollider : public Collider {
public:
    std::shared_ptr<const Mesh> sharedMesh;
    bool convex = false;
    ColliderShape Shape() const override;
    // Only these fields go into the shape; the rest of a shape made here keeps its defaults.
    bool HasShape(const ColliderShape& s) const override {
        return s.mesh == sharedMesh && s.convex == convex &&
               s.kind == (sharedMesh ? ColliderShape::Kind::Mesh : ColliderShape::Kind::None);
    }

    /// Scene files name a primitive ("Cube", "Plane", ...); run-time meshes are set through sharedMesh.
    const std::string& primitive() const { return _primitive; }
    void SetPrimitive(const std::string& name);
    static void Reflect(FieldTable<MeshCollider>& f) {
        f.AddProperty<std::string>("primitive", &MeshCollider::primitive, &MeshCollider::SetPrimitive,
                                   std::string{});
        f.Add("convex", &MeshCollider::convex, false);
    }

private:
    std::string _primitive;
};

}  // namespace eng
