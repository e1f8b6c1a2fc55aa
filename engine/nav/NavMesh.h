#pragma once

#include <vector>

#include "engine/core/Math.h"

namespace eng {

/// Area 0 is walkable; area 1 marks geometry that blocks but is never walked on. Areas 0..15 exist.
namespace NavMeshAreas {
inline constexpr int kWalkable = 0;
inline constexpr int kNotWalkable = 1;
inline constexpr int kCount = 16;
inline constexpr int kAllAreas = -1;
}  // namespace NavMeshAreas

/// The result of a sample or a raycast on the navigation mesh.
struct NavMeshHit {
    Vector3 position{0.f};
    Vector3 normal{0.f};
    float distance = 0.f;
    /// The area mask (1 << area) of the polygon found.
    int mask = 0;
    bool hit = false;
};

enum class NavMeshPathStatus { PathComplete = 0, PathPartial = 1, PathInvalid = 2 };

/// A path as a list of corners, start and end included.
struct NavMeshPath {
    std::vector<Vector3> corners;
    NavMeshPathStatus status = NavMeshPathStatus::PathInvalid;
    void ClearCorners() {
        corners.clear();
        status = NavMeshPathStatus::PathInvalid;
    }
    /// Length along the corners.
    float Length() const;
};

/// Queries on the current world's navigation mesh. Without a world or a built mesh they find nothing.
class NavMesh {
public:
    static constexpr int AllAreas = NavMeshAreas::kAllAreas;
    /// The nearest mesh point within `maxDistance` of `point` (a sphere).
    static bool SamplePosition(Vector3 point, NavMeshHit& hit, float maxDistance, int areaMask);
    /// True when a complete or partial path exists; `path` holds its corners and status.
    static bool CalculatePath(Vector3 source, Vector3 target, int areaMask, NavMeshPath& path);
    /// Walks a straight line along the mesh surface; true when an edge stops it before `target`.
    static bool Raycast(Vector3 source, Vector3 target, NavMeshHit& hit, int areaMask);
};

}  // namespace eng
