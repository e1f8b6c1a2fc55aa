#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Mesh.h"

namespace eng {

/// Shader of the outline's first extra material: marks where the object is, so the fill colours only outside.
inline constexpr const char* kOutlineMaskShader = "Outline/Mask";
/// Shader of the second: the surface pushed out along smoothed normals ("_OutlineColor", "_OutlineWidth").
inline constexpr const char* kOutlineFillShader = "Outline/Fill";
/// The 3D UV channel that holds smoothed normals (Mesh::uv3D).
inline constexpr int kSmoothNormalChannel = 3;

/// Per vertex: the normalised sum of the normals of all vertices at the same position (a sum of length
/// 1e-5 or less gives zero); a vertex alone keeps its own. Pushing a surface along these keeps it closed
/// at hard edges.
std::vector<Vector3> SmoothedNormals(const Mesh& mesh);

}  // namespace eng
