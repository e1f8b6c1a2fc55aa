/*
 * Answers nearest-point, path and line queries on one Detour mesh. SamplePosition, CalculatePath
 * and Raycast each turn an area mask into a filter, snap a point to a polygon with FindNearest and
 * work on from that polygon reference. CalculatePath then has FindPolyPath produce a polygon
 * corridor and pulls it tight into corners. The const methods share one query object whose search
 * state is overwritten by each path search, so calls on one instance must not overlap.
 */
#include "engine/nav/NavMeshData.h"

#include <DetourCommon.h>
#include <DetourNavMeshQuery.h>
#include <DetourNode.h>

#include <cfloat>
#include <limits>

namespace eng {

namespace {

constexpr int kMaxPathPolys = 1024;
constexpr int kMaxCorners = 256;
// Caps how many nodes one search may hold. A search that runs out ends with a partial result.
constexpr int kQueryNodes = 4096;

// Relies on x, y and z lying next to each other as floats. The pointer is good only as long as `v`
// lives.
const float* F(const Vector3& v) {
    return &v.x;
}

}  // namespace

// Detour polygon flags are 16 bits wide, so only areas 0 to 15 can be selected. A polygon passes
// when its flags share a bit with the mask: 5 passes flags 1 and 4, and 0 passes nothing.
void MakeAreaFilter(int areaMask, dtQueryFilter& filter) {
    filter.setIncludeFlags(static_cast<unsigned short>(static_cast<unsigned>(areaMask) & 0xffffu));
    filter.setExcludeFlags(0);
}

// Fewer than two corners give 0.
float NavMeshPath::Length() const {
    float total = 0.f;
    for (size_t i = 1; i < corners.size(); ++i)
        total += glm::distance(corners[i - 1], corners[i]);
    return total;
}

// Takes ownership of `mesh`, which the destructor frees.
NavMeshData::NavMeshData(dtNavMesh* mesh, NavMeshBuildSettings settings, Bounds bounds, int polygonCount)
    : _mesh(mesh),
      _query(dtAllocNavMeshQuery()),
      _settings(settings),
      _bounds(bounds),
      _polygonCount(polygonCount) {
    _query->init(_mesh, kQueryNodes);
}

NavMeshData::~NavMeshData() {
    // The query points at the mesh, so it goes first.
    dtFreeNavMeshQuery(_query);
    dtFreeNavMesh(_mesh);
}

// These are half-extents: a radius of 0.8 and a height of 2 give a box reaching 1.6 sideways and 2
// both up and down. Thin agents still get 1 sideways.
Vector3 NavMeshData::searchExtents() const {
    float horizontal = std::max(1.f, _settings.agentRadius * 2.f);
    return {horizontal, _settings.agentHeight, horizontal};
}

dtPolyRef NavMeshData::FindNearest(Vector3 point, Vector3 extents, const dtQueryFilter& filter,
                                   Vector3& nearest) const {
    dtPolyRef ref = 0;
    float out[3];
    // Detour reports success even when the box holds no polygon, so the reference is tested too.
    // `nearest` stays untouched on failure.
    if (dtStatusFailed(_query->findNearestPoly(F(point), F(extents), &filter, &ref, out)) || !ref) return 0;
    nearest = {out[0], out[1], out[2]};
    return ref;
}

int NavMeshData::FindPolyPath(dtPolyRef startRef, Vector3 start, dtPolyRef endRef, Vector3& end,
                              const dtQueryFilter& filter, dtPolyRef* polys, int maxPolys,
                              bool& partial) const {
    partial = false;
    int n = 0;
    dtStatus st = _query->findPath(startRef, endRef, F(start), F(end), &filter, polys, &n, maxPolys);
    if (dtStatusFailed(st) || n == 0) return 0;
    // The last polygon is checked as well as the flag, because a path cut off at `maxPolys` stops
    // short of `endRef` without being marked partial.
    if (!dtStatusDetail(st, DT_PARTIAL_RESULT) && polys[n - 1] == endRef) return n;
    partial = true;
    // Detour ends a partial path where its heuristic liked best, which can be a far corner of the nearest
    // room. Every polygon the search reached is in its node pool: walk to the one closest to the target.
    const dtNodePool* pool = _query->getNodePool();
    dtPolyRef best = polys[n - 1];
    float bestDistance = std::numeric_limits<float>::infinity();
    Vector3 bestPoint = end;
    // Pool indices start at 1; 0 means no node.
    for (int i = 1; i <= pool->getNodeCount(); ++i) {
        const dtNode* node = pool->getNodeAtIdx(static_cast<unsigned>(i));
        if (!node || !node->id) continue;
        float closest[3];
        if (dtStatusFailed(_query->closestPointOnPoly(node->id, F(end), closest, nullptr))) continue;
        // Squared distance is enough for picking the smallest.
        float d = dtVdistSqr(closest, F(end));
        if (d < bestDistance) {
            bestDistance = d;
            best = node->id;
            bestPoint = {closest[0], closest[1], closest[2]};
        }
    }
    end = bestPoint;
    // This search overwrites the node pool, so the choice of `best` has to be finished by now. If
    // no node could be measured, `best` is still the last polygon of the first path and `end` is
    // unchanged.
    st = _query->findPath(startRef, best, F(start), F(end), &filter, polys, &n, maxPolys);
    return dtStatusFailed(st) ? 0 : n;
}

bool NavMeshData::SamplePosition(Vector3 point, NavMeshHit& hit, float maxDistance, int areaMask) const {
    hit = NavMeshHit{};
    // Written as a negated comparison so that NaN is rejected as well. One NaN or infinite
    // coordinate makes the sum non-finite.
    if (!(maxDistance > 0.f) || !std::isfinite(point.x + point.y + point.z)) return false;
    dtQueryFilter filter;
    MakeAreaFilter(areaMask, filter);
    Vector3 nearest;
    // The cap gives Detour a finite box even for an infinite `maxDistance`.
    dtPolyRef ref = FindNearest(point, Vector3{std::min(maxDistance, 1e6f)}, filter, nearest);
    if (!ref) return false;
    // With a `maxDistance` of 2 the box admits an offset of (1.5, 0, 1.5), which is about 2.12
    // away and is refused.
    float distance = glm::distance(point, nearest);
    // Detour searches a box; the sphere is what callers ask for.
    if (distance > maxDistance) return false;
    unsigned char area = 0;
    _mesh->getPolyArea(ref, &area);
    hit.position = nearest;
    hit.normal = {0.f, 1.f, 0.f};
    hit.distance = distance;
    hit.mask = 1 << area;
    hit.hit = true;
    return true;
}

bool NavMeshData::CalculatePath(Vector3 source, Vector3 target, int areaMask, NavMeshPath& path) const {
    path.ClearCorners();
    dtQueryFilter filter;
    MakeAreaFilter(areaMask, filter);
    Vector3 start, end;
    dtPolyRef startRef = FindNearest(source, searchExtents(), filter, start);
    dtPolyRef endRef = FindNearest(target, searchExtents(), filter, end);
    if (!startRef || !endRef) return false;

    dtPolyRef polys[kMaxPathPolys];
    bool partial = false;
    // `end` may be moved to the nearest reachable point here, so the corners below finish there
    // and not at the target.
    int npolys = FindPolyPath(startRef, start, endRef, end, filter, polys, kMaxPathPolys, partial);
    if (npolys == 0) return false;

    float corners[kMaxCorners * 3];
    int ncorners = 0;
    dtStatus st = _query->findStraightPath(F(start), F(end), polys, npolys, corners, nullptr, nullptr,
                                           &ncorners, kMaxCorners);
    if (dtStatusFailed(st) || ncorners == 0) return false;
    // A truncated corner list does not reach the end, so it is reported as partial rather than complete.
    if (dtStatusDetail(st, DT_BUFFER_TOO_SMALL)) partial = true;
    path.corners.reserve(ncorners);
    for (int i = 0; i < ncorners; ++i)
        path.corners.push_back({corners[i * 3], corners[i * 3 + 1], corners[i * 3 + 2]});
    path.status = partial ? NavMeshPathStatus::PathPartial : NavMeshPathStatus::PathComplete;
    return true;
}

// Only the source is snapped to the mesh; the target merely gives the line its direction and
// length.
bool NavMeshData::Raycast(Vector3 source, Vector3 target, NavMeshHit& hit, int areaMask) const {
    hit = NavMeshHit{};
    dtQueryFilter filter;
    MakeAreaFilter(areaMask, filter);
    Vector3 start;
    dtPolyRef startRef = FindNearest(source, searchExtents(), filter, start);
    // Off the mesh the line is blocked where it begins; "clear" would be a false success.
    if (!startRef) {
        hit.position = source;
        hit.hit = true;
        return true;
    }
    float t = 0.f, normal[3] = {0.f, 0.f, 0.f};
    dtPolyRef polys[kMaxPathPolys];
    int npolys = 0;
    dtStatus st =
        _query->raycast(startRef, F(start), F(target), &filter, &t, normal, polys, &npolys, kMaxPathPolys);
    if (dtStatusFailed(st) || npolys == 0) {
        hit.position = start;
        hit.hit = true;
        return true;
    }
    // Detour leaves `t` at a huge value when the line arrives unhindered, otherwise it is the
    // fraction covered. From x = 2 to x = 10, a `t` of 0.25 stops at x = 4.
    bool blocked = t <= 1.f;
    Vector3 end = blocked ? start + (target - start) * t : target;
    // The interpolated height follows the straight line, not the ground, so it is replaced by the
    // polygon's height where one is found.
    float h = end.y;
    if (dtStatusSucceed(_query->getPolyHeight(polys[npolys - 1], F(end), &h))) end.y = h;
    unsigned char area = 0;
    _mesh->getPolyArea(polys[npolys - 1], &area);
    hit.position = end;
    hit.normal = blocked ? Vector3{normal[0], normal[1], normal[2]} : Vector3{0.f};
    hit.distance = glm::distance(start, end);
    hit.mask = 1 << area;
    hit.hit = blocked;
    return blocked;
}

}  // namespace eng
