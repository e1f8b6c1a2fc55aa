#pragma once

#include <DetourNavMesh.h>
#include <memory>

#include "engine/core/Math.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshBuildSettings.h"

class dtNavMeshQuery;
class dtQueryFilter;

namespace eng {

/// A built navigation mesh and its query object. Made by NavMeshBuilder; shared by the system and agents.
class NavMeshData {
public:
    NavMeshData(dtNavMesh* mesh, NavMeshBuildSettings settings, Bounds bounds, int polygonCount);
    ~NavMeshData();
    NavMeshData(const NavMeshData&) = delete;
    NavMeshData& operator=(const NavMeshData&) = delete;

    /// The nearest mesh point within `maxDistance` of `point` (a sphere).
    bool SamplePosition(Vector3 point, NavMeshHit& hit, float maxDistance, int areaMask) const;
    /// True when a complete or partial path exists; partial when `target` lies on an unconnected part.
    bool CalculatePath(Vector3 source, Vector3 target, int areaMask, NavMeshPath& path) const;
    /// True when an edge stops the line before `target`; `hit` is where it stopped.
    bool Raycast(Vector3 source, Vector3 target, NavMeshHit& hit, int areaMask) const;

    const NavMeshBuildSettings& settings() const { return _settings; }
    const Bounds& bounds() const { return _bounds; }
    int polygonCount() const { return _polygonCount; }

    /// Engine use (agents): the Detour objects and the box used to find the polygon under a point.
    dtNavMesh& detourMesh() const { return *_mesh; }
    dtNavMeshQuery& query() const { return *_query; }
    Vector3 searchExtents() const;
    /// The polygon under or nearest to `point` within `extents`; 0 when none. `nearest` gets the point on it.
    dtPolyRef FindNearest(Vector3 point, Vector3 extents, const dtQueryFilter& filter,
                          Vector3& nearest) const;
    /// Engine use: the polygons from start to end, or, when end cannot be reached, to the reachable point
    /// nearest to it; `end` becomes the point the path reaches. Returns the count, 0 when there is no path.
    int FindPolyPath(dtPolyRef startRef, Vector3 start, dtPolyRef endRef, Vector3& end,
                     const dtQueryFilter& filter, dtPolyRef* polys, int maxPolys, bool& partial) const;

private:
    dtNavMesh* _mesh;
    dtNavMeshQuery* _query;
    NavMeshBuildSettings _settings;
    Bounds _bounds;
    int _polygonCount;
};

/// A Detour filter that passes the areas of `areaMask` (bit n = area n).
void MakeAreaFilter(int areaMask, dtQueryFilter& filter);

}  // namespace eng
