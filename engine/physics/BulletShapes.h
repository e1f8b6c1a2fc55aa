#pragma once

#include <memory>
#include <vector>

#include "engine/physics/Collider.h"

class btCollisionShape;
class btTriangleIndexVertexArray;

namespace eng {

/// A Bullet shape and the triangle storage it points into.
struct BuiltShape {
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btTriangleIndexVertexArray> triangles;
    std::vector<float> vertices;
    /// Valid triangles only, as indices into the source mesh (three per triangle).
    std::vector<int> indices;
    std::shared_ptr<const Mesh> mesh;
    BuiltShape();
    BuiltShape(BuiltShape&&) noexcept;
    BuiltShape& operator=(BuiltShape&&) noexcept;
    ~BuiltShape();
};

/// Builds the Bullet shape for a collider's geometry at a world scale. `forceConvex` hulls a triangle mesh
/// (moving bodies cannot carry concave meshes). Empty when there is nothing to collide with.
BuiltShape BuildShape(const ColliderShape& s, Vector3 scale, bool forceConvex);

}  // namespace eng
