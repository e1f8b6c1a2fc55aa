#pragma once

#include <vector>

#include "engine/core/Math.h"

namespace eng {

class Collider;

/// Appends the collider's surface as world-space triangles (outward faces wound like the mesh primitives).
/// Round shapes come from the primitive meshes; mesh colliders give their own triangles.
void AppendColliderTriangles(const Collider& c, std::vector<Vector3>& worldVertices,
                             std::vector<int>& indices);

}  // namespace eng
