/*
 * Turns collider geometry and a world scale into a Bullet shape, bundled with the memory that
 * shape refers to. BuildShape picks the Bullet class by kind and hands triangle meshes to
 * BuildMesh, which makes either a convex hull or a concave triangle shape. The concave shape reads
 * the bundle's vectors through raw pointers, so they must not be resized or edited while it
 * exists. `shape` stays null for kind None and for a mesh without valid triangles.
 */
#include "engine/physics/BulletShapes.h"

#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btBvhTriangleMeshShape.h>
#include <BulletCollision/CollisionShapes/btCapsuleShape.h>
#include <BulletCollision/CollisionShapes/btConvexHullShape.h>
#include <BulletCollision/CollisionShapes/btCylinderShape.h>
#include <BulletCollision/CollisionShapes/btSphereShape.h>
#include <BulletCollision/CollisionShapes/btTriangleIndexVertexArray.h>

#include "engine/physics/BulletConvert.h"

namespace eng {

// These members are defined here because deleting through the unique_ptrs needs the complete
// Bullet types.
BuiltShape::BuiltShape() = default;
// Moving a vector hands over its buffer, so the raw pointers in the triangle array stay valid.
BuiltShape::BuiltShape(BuiltShape&&) noexcept = default;
BuiltShape& BuiltShape::operator=(BuiltShape&&) noexcept = default;
BuiltShape::~BuiltShape() {
    // The shape points into the triangle array, which points into the vectors.
    shape.reset();
    triangles.reset();
}

namespace {

constexpr float kMinExtent = 1e-3f;
constexpr float kDefaultMargin = 0.04f;

// Bullet keeps box and cylinder margins inside the extents; thin shapes need a thinner margin.
void FitMargin(btConvexInternalShape& s, Vector3 halfExtents) {
    // A smallest half extent of 0.1 gives a margin of 0.025; from 0.16 upward the default applies.
    float smallest = std::min({halfExtents.x, halfExtents.y, halfExtents.z});
    s.setMargin(std::min(kDefaultMargin, smallest * 0.25f));
}

// Direction 1 gives (radial, axial, radial).
Vector3 AxisExtents(int direction, float radial, float axial) {
    Vector3 e{radial};
    e[Mathf::Clamp(direction, 0, 2)] = axial;
    return e;
}

void BuildMesh(BuiltShape& out, const ColliderShape& s, Vector3 scale, bool convex) {
    const Mesh& m = *s.mesh;
    int n = static_cast<int>(m.vertices.size());
    out.mesh = s.mesh;
    std::vector<int> all = m.AllTriangles();
    // Out-of-range indices in a run-time mesh would read past its vertices inside Bullet.
    for (size_t i = 0; i + 2 < all.size(); i += 3) {
        int a = all[i], b = all[i + 1], c = all[i + 2];
        if (a < 0 || b < 0 || c < 0 || a >= n || b >= n || c >= n) continue;
        out.indices.insert(out.indices.end(), {a, b, c});
    }
    if (out.indices.empty()) return;
    out.vertices.reserve(m.vertices.size() * 3);
    // Unused vertices are kept too, so the indices still match the source mesh's numbering.
    for (Vector3 v : m.vertices) {
        v *= scale;
        out.vertices.insert(out.vertices.end(), {v.x, v.y, v.z});
    }
    if (convex) {
        auto hull = std::make_unique<btConvexHullShape>();
        // Going through the indices keeps vertices that no valid triangle uses out of the hull.
        // Passing false puts off the bounds update, which is then done once after the loop.
        for (int i : out.indices)
            hull->addPoint(btVector3(out.vertices[i * 3], out.vertices[i * 3 + 1], out.vertices[i * 3 + 2]),
                           false);
        hull->recalcLocalAabb();
        hull->setMargin(0.01f);
        out.shape = std::move(hull);
        return;
    }
    // Bullet stores these pointers and does not copy the data. Strides are in bytes from one
    // triangle or vertex to the next.
    out.triangles = std::make_unique<btTriangleIndexVertexArray>(
        static_cast<int>(out.indices.size() / 3), out.indices.data(), 3 * static_cast<int>(sizeof(int)), n,
        out.vertices.data(), 3 * static_cast<int>(sizeof(float)));
    out.shape = std::make_unique<btBvhTriangleMeshShape>(out.triangles.get(), true);
}

}  // namespace

BuiltShape BuildShape(const ColliderShape& s, Vector3 scale, bool forceConvex) {
    BuiltShape out;
    // Box, sphere, capsule and cylinder are symmetric, so a mirrored scale gives the same shape.
    // Meshes receive the signed scale instead, so that they do mirror.
    Vector3 sc = glm::abs(scale);
    switch (s.kind) {
        case ColliderShape::Kind::None:
            break;
        case ColliderShape::Kind::Box: {
            Vector3 he = glm::max(glm::abs(s.size) * sc * 0.5f, Vector3{kMinExtent});
            auto box = std::make_unique<btBoxShape>(ToBt(he));
            FitMargin(*box, he);
            out.shape = std::move(box);
            break;
        }
        case ColliderShape::Kind::Sphere:
            // A sphere cannot stretch, so the largest axis decides: radius 0.5 at scale (1, 2, 3)
            // becomes 1.5.
            out.shape = std::make_unique<btSphereShape>(
                std::max(s.radius * std::max({sc.x, sc.y, sc.z}), kMinExtent));
            break;
        case ColliderShape::Kind::Capsule: {
            int axis = Mathf::Clamp(s.direction, 0, 2);
            // The two axes across the capsule; for axis 1 these are 2 and 0.
            float radial = std::max(sc[(axis + 1) % 3], sc[(axis + 2) % 3]);
            float r = std::max(s.radius * radial, kMinExtent);
            // Bullet's capsule height leaves out the round caps: radius 0.5 and height 2 give 1. A
            // height below the diameter gives 0, which is a sphere.
            float h = std::max(s.height * sc[axis] - 2.f * r, 0.f);
            if (axis == 0)
                out.shape = std::make_unique<btCapsuleShapeX>(r, h);
            else if (axis == 2)
                out.shape = std::make_unique<btCapsuleShapeZ>(r, h);
            else
                out.shape = std::make_unique<btCapsuleShape>(r, h);
            break;
        }
        case ColliderShape::Kind::Cylinder: {
            int axis = Mathf::Clamp(s.direction, 0, 2);
            float radial = std::max(sc[(axis + 1) % 3], sc[(axis + 2) % 3]);
            // Bullet takes half extents for cylinders, hence half the height but the full radius.
            Vector3 he = glm::max(AxisExtents(axis, s.radius * radial, s.height * 0.5f * sc[axis]),
                                  Vector3{kMinExtent});
            std::unique_ptr<btCylinderShape> cyl;
            if (axis == 0)
                cyl = std::make_unique<btCylinderShapeX>(ToBt(he));
            else if (axis == 2)
                cyl = std::make_unique<btCylinderShapeZ>(ToBt(he));
            else
                cyl = std::make_unique<btCylinderShape>(ToBt(he));
            FitMargin(*cyl, he);
            out.shape = std::move(cyl);
            break;
        }
        case ColliderShape::Kind::Mesh:
            if (s.mesh) BuildMesh(out, s, scale, s.convex || forceConvex);
            break;
    }
    return out;
}

}  // namespace eng
