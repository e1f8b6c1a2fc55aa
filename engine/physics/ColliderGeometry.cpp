/*
 * Turns a collider into world-space triangles appended to the caller's buffers.
 * AppendColliderTriangles reads the collider's shape, picks a source mesh, and gives AppendMesh a
 * function that maps the mesh's vertices into the world. Round shapes resize a primitive mesh so
 * that caps stay round under uneven scale, while boxes and meshes go through the full object
 * transform.
 */
#include "engine/physics/ColliderGeometry.h"

#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"

namespace eng {

namespace {

template <class F>
void AppendMesh(const Mesh& m, F toWorld, std::vector<Vector3>& out, std::vector<int>& indices) {
    // Indices are shifted by what the buffer already holds: with 24 vertices present, triangle (0,
    // 1, 2) becomes (24, 25, 26).
    int base = static_cast<int>(out.size());
    int n = static_cast<int>(m.vertices.size());
    for (const Vector3& v : m.vertices)
        out.push_back(toWorld(v));
    std::vector<int> all = m.AllTriangles();
    for (size_t i = 0; i + 2 < all.size(); i += 3) {
        int a = all[i], b = all[i + 1], c = all[i + 2];
        // A triangle with an index outside the mesh is dropped; the mesh's vertices are appended
        // regardless.
        if (a < 0 || b < 0 || c < 0 || a >= n || b >= n || c >= n) continue;
        indices.insert(indices.end(), {base + a, base + b, base + c});
    }
}

// Turns the primitives' Y axis onto X or Z with a proper rotation, so the winding stays outward.
Vector3 AlongAxis(Vector3 v, int direction) {
    // Y's (0, 1, 0) becomes (1, 0, 0) here and (0, 0, 1) for direction 2.
    if (direction == 0) return {v.y, -v.x, v.z};
    if (direction == 2) return {v.x, -v.z, v.y};
    return v;
}

float RadialScale(Vector3 s, int axis) {
    // The larger scale across the axis: (2, 5, 3) along Y gives 3.
    return std::max(s[(axis + 1) % 3], s[(axis + 2) % 3]);
}

}  // namespace

void AppendColliderTriangles(const Collider& c, std::vector<Vector3>& out, std::vector<int>& indices) {
    ColliderShape s = c.Shape();
    const Transform& t = c.transform();
    // Absolute values keep radii and heights positive on mirrored objects.
    Vector3 scale = s.upright ? Vector3{1.f} : glm::abs(t.lossyScale());
    Quaternion rot = s.upright ? QuaternionIdentity() : t.rotation();
    Vector3 centre = s.upright ? t.position() + s.center : t.TransformPoint(s.center);
    int axis = Mathf::Clamp(s.direction, 0, 2);
    switch (s.kind) {
        case ColliderShape::Kind::None:
            break;
        case ColliderShape::Kind::Box:
            AppendMesh(
                *Mesh::Primitive(PrimitiveType::Cube),
                [&](Vector3 v) { return t.TransformPoint(s.center + v * s.size); }, out, indices);
            break;
        case ColliderShape::Kind::Sphere: {
            // The primitive has radius 0.5, so vertices are multiplied by the diameter.
            float d = 2.f * s.radius * std::max({scale.x, scale.y, scale.z});
            AppendMesh(
                *Mesh::Primitive(PrimitiveType::Sphere), [&](Vector3 v) { return centre + rot * (v * d); },
                out, indices);
            break;
        }
        case ColliderShape::Kind::Capsule: {
            float r = s.radius * RadialScale(scale, axis);
            // Height 2 and radius 0.5 leave 0.5. A height below the diameter gives 0, and the
            // capsule becomes a sphere.
            float halfCylinder = std::max(s.height * scale[axis] * 0.5f - r, 0.f);
            // The primitive has hemispheres of radius 0.5 centred at y = +-0.5: stretch the middle, scale the
            // caps.
            auto shape = [&](Vector3 v) {
                // With both values at 0.5, the seam at y = 0.5 maps to 0.5 and the pole at y = 1
                // maps to 0.5 + 0.5 = 1, half the height.
                float y = std::clamp(v.y, -0.5f, 0.5f) * 2.f * halfCylinder +
                          Mathf::Sign(v.y) * std::max(std::fabs(v.y) - 0.5f, 0.f) * 2.f * r;
                return centre + rot * AlongAxis({v.x * 2.f * r, y, v.z * 2.f * r}, axis);
            };
            AppendMesh(*Mesh::Primitive(PrimitiveType::Capsule), shape, out, indices);
            break;
        }
        case ColliderShape::Kind::Cylinder: {
            float r = s.radius * RadialScale(scale, axis);
            float half = s.height * scale[axis] * 0.5f;
            AppendMesh(
                *Mesh::Primitive(PrimitiveType::Cylinder),
                [&](Vector3 v) {
                    // The primitive's ends lie at y = +-1, so y takes the half height without the
                    // factor 2 used for x and z.
                    return centre + rot * AlongAxis({v.x * 2.f * r, v.y * half, v.z * 2.f * r}, axis);
                },
                out, indices);
            break;
        }
        case ColliderShape::Kind::Mesh:
            if (s.mesh)
                AppendMesh(
                    *s.mesh, [&](Vector3 v) { return t.TransformPoint(v); }, out, indices);
            break;
    }
}

}  // namespace eng
