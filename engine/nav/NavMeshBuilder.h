#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/nav/NavMeshBuildSettings.h"

namespace eng {

class NavMeshData;

/// World-space triangles to build from, each with its area (see NavMeshAreas).
struct NavMeshBuildSource {
    std::vector<Vector3> vertices;
    std::vector<int> indices;
    /// One area per triangle.
    std::vector<int> areas;

    /// Adds a triangle list whose indices refer to `worldVertices`.
    void Append(const std::vector<Vector3>& worldVertices, const std::vector<int>& triangleIndices, int area);
    int triangleCount() const { return static_cast<int>(indices.size() / 3); }
};

/// Voxelises triangles with Recast and bakes a single-tile Detour mesh.
class NavMeshBuilder {
public:
    /// The mesh, or null with `error` set (bad input, nothing walkable, a level too large for one tile).
    static std::shared_ptr<NavMeshData> Build(const NavMeshBuildSource& source,
                                              const NavMeshBuildSettings& settings, std::string& error);
};

}  // namespace eng
