/*
 * Connects colliders to the physics world and answers geometric questions about them. Enabling
 * registers a collider with the PhysicsWorld system and disabling takes it out again. The concrete
 * types pack their fields into a ColliderShape, the common description from which bounds()
 * computes a world-space box. The nearest rigidbody is searched up the parent chain and cached in
 * the collider's record while it has one, stamped with the structure version.
 */
#include "engine/physics/Collider.h"

#include <array>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/StructureVersion.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsRecords.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace eng {

namespace {

Bounds TransformedBox(const Matrix4x4& m, Vector3 lo, Vector3 hi) {
    Bounds b;
    bool first = true;
    for (int i = 0; i < 8; ++i) {
        // The bits of i pick the corner: i = 5 (binary 101) gives hi.x, lo.y, hi.z.
        Vector3 c{(i & 1) ? hi.x : lo.x, (i & 2) ? hi.y : lo.y, (i & 4) ? hi.z : lo.z};
        Vector3 w = Vector3(m * Vector4(c, 1.f));
        // The first corner seeds the box; otherwise it would also stretch to wherever a default
        // Bounds sits.
        if (first) {
            b.center = w;
            first = false;
        } else {
            b.Encapsulate(w);
        }
    }
    return b;
}

// Half extents of the shape's local box, before the object's scale.
Vector3 LocalHalfExtents(const ColliderShape& s) {
    switch (s.kind) {
        case ColliderShape::Kind::Box:
            return glm::abs(s.size) * 0.5f;
        case ColliderShape::Kind::Sphere:
            return Vector3{s.radius};
        case ColliderShape::Kind::Capsule:
        case ColliderShape::Kind::Cylinder: {
            Vector3 e{s.radius};
            int axis = Mathf::Clamp(s.direction, 0, 2);
            // Radius 0.5 and height 2 along Y give (0.5, 1, 0.5). At height 0.6 a capsule still
            // reaches 0.5, since its caps can't be flattened, while a cylinder reaches 0.3.
            e[axis] = std::max(s.height * 0.5f, s.kind == ColliderShape::Kind::Capsule ? s.radius : 0.f);
            return e;
        }
        default:
            return Vector3{0.f};
    }
}

}  // namespace

void Collider::OnEnable() {
    world().System<PhysicsWorld>().Register(*this);
}

void Collider::OnDisable() {
    // TrySystem may return null, and then there is no physics world to leave.
    if (auto* pw = world().TrySystem<PhysicsWorld>()) pw->Unregister(*this);
}

void Collider::OnDestroy() {
    if (auto* pw = world().TrySystem<PhysicsWorld>()) pw->RaiseWaitingExits(*this);
}

Rigidbody* Collider::attachedRigidbody() const {
    auto find = [this]() -> Rigidbody* {
        // Starts at the collider's own object, so a body there wins over one on a parent. Disabled
        // bodies are passed over and the climb goes on.
        for (const Transform* t = &transform(); t; t = t->parent())
            for (auto& c : t->gameObject().components())
                if (auto* rb = dynamic_cast<Rigidbody*>(c.get()); rb && rb->isActiveAndEnabled()) return rb;
        return nullptr;
    };
    if (!_record) return find();
    // A cached null counts as an answer too, so static colliders also skip the walk. Anything that
    // changes which body is nearest must change the structure version, or the old answer stays.
    if (uint64_t now = StructureVersion::Current(); _record->bodyStamp != now) {
        _record->body = find();
        _record->bodyStamp = now;
    }
    return _record->body.Get();
}

Bounds Collider::bounds() const {
    ColliderShape s = Shape();
    const Transform& t = transform();
    if (s.kind == ColliderShape::Kind::None) return Bounds{t.position(), Vector3{0.f}};
    // Rotation and scale are left out here, so the centre is added to the position unrotated.
    if (s.upright) {
        Vector3 e = LocalHalfExtents(s);
        return Bounds{t.position() + s.center, e};
    }
    if (s.kind == ColliderShape::Kind::Mesh) {
        if (!s.mesh || s.mesh->vertices.empty()) return Bounds{t.position(), Vector3{0.f}};
        return TransformedBox(t.localToWorldMatrix(), s.mesh->bounds().min(), s.mesh->bounds().max());
    }
    if (s.kind == ColliderShape::Kind::Sphere) {
        Vector3 sc = glm::abs(t.lossyScale());
        // Radius 0.5 under scale (1, 3, 2) gives 1.5. Going through box corners instead would make
        // a rotated sphere's bounds too large.
        float r = s.radius * std::max({sc.x, sc.y, sc.z});
        return Bounds{t.TransformPoint(s.center), Vector3{r}};
    }
    Vector3 e = LocalHalfExtents(s);
    // Encloses the rotated local box, so for a tilted capsule or cylinder the result can be larger
    // than the shape itself.
    return TransformedBox(t.localToWorldMatrix(), s.center - e, s.center + e);
}

ColliderShape BoxCollider::Shape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Box;
    s.center = center;
    s.size = size;
    return s;
}

ColliderShape SphereCollider::Shape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Sphere;
    s.center = center;
    s.radius = radius;
    return s;
}

ColliderShape CapsuleCollider::Shape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Capsule;
    s.center = center;
    s.radius = radius;
    s.height = height;
    s.direction = direction;
    return s;
}

ColliderShape CylinderCollider::Shape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Cylinder;
    s.center = center;
    s.radius = radius;
    s.height = height;
    s.direction = direction;
    return s;
}

ColliderShape MeshCollider::Shape() const {
    ColliderShape s;
    // Without a mesh the kind is None; MeshCollider::HasShape repeats this rule and must change
    // with it.
    s.kind = sharedMesh ? ColliderShape::Kind::Mesh : ColliderShape::Kind::None;
    s.mesh = sharedMesh;
    s.convex = convex;
    return s;
}

void MeshCollider::SetPrimitive(const std::string& name) {
    // The name is stored before it is looked up, so primitive() returns even an unknown one. An
    // empty or unknown name leaves sharedMesh as it was.
    _primitive = name;
    if (name.empty()) return;
    static const std::array<std::pair<const char*, PrimitiveType>, 6> kNames{
        {{"Sphere", PrimitiveType::Sphere},
         {"Capsule", PrimitiveType::Capsule},
         {"Cylinder", PrimitiveType::Cylinder},
         {"Cube", PrimitiveType::Cube},
         {"Plane", PrimitiveType::Plane},
         {"Quad", PrimitiveType::Quad}}};
    for (auto& [n, type] : kNames)
        if (name == n) {
            sharedMesh = Mesh::Primitive(type);
            return;
        }
    Log::Error("MeshCollider: unknown primitive \"{}\"", name);
}

}  // namespace eng
