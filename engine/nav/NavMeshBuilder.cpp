/*
 * Turns a list of triangles into a Detour navigation mesh of a single tile. The input is checked
 * first, then Recast's stages run in a fixed order, each working on what the earlier ones left:
 * voxels, walkability filters, compact field, erosion, regions, contours, polygons and height
 * detail. The polygons are then packed into Detour's own format and handed to a NavMeshData. The
 * first step that fails puts its reason in `error` and returns null, and the smart pointers free
 * Recast's intermediate results on every way out.
 */
#include "engine/nav/NavMeshBuilder.h"

#include <DetourAlloc.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <cmath>

#include "engine/core/Format.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshData.h"

namespace eng {

namespace {

// A single tile keeps queries simple; past this many cells a side the level wants tiles we don't build.
constexpr int kMaxCellsPerSide = 4096;
// Detour accepts at most 6 vertices per polygon, so this cannot be raised on its own.
constexpr int kMaxVertsPerPoly = 6;

// Recast's objects come from its own allocation functions and must go back through the matching
// free function, not through delete.
template <class T, void (*Free)(T*)>
struct RecastDeleter {
    void operator()(T* p) const { Free(p); }
};
using HeightfieldPtr = std::unique_ptr<rcHeightfield, RecastDeleter<rcHeightfield, rcFreeHeightField>>;
using CompactPtr =
    std::unique_ptr<rcCompactHeightfield, RecastDeleter<rcCompactHeightfield, rcFreeCompactHeightfield>>;
using ContoursPtr = std::unique_ptr<rcContourSet, RecastDeleter<rcContourSet, rcFreeContourSet>>;
using PolyMeshPtr = std::unique_ptr<rcPolyMesh, RecastDeleter<rcPolyMesh, rcFreePolyMesh>>;
using DetailPtr = std::unique_ptr<rcPolyMeshDetail, RecastDeleter<rcPolyMeshDetail, rcFreePolyMeshDetail>>;

bool Finite(Vector3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// Returns the first problem found, or an empty string when the input can be built from.
std::string CheckInput(const NavMeshBuildSource& src, const NavMeshBuildSettings& s) {
    // Written as negated comparisons so that NaN, which fails every one of them, is rejected too.
    if (!(s.agentRadius > 0.f) || !(s.agentHeight > 0.f) || !(s.agentClimb >= 0.f) ||
        !(s.agentSlope >= 0.f) || !(s.agentSlope < 90.f))
        return Format("bad agent settings (radius {}, height {}, climb {}, slope {})", s.agentRadius,
                      s.agentHeight, s.agentClimb, s.agentSlope);
    if (src.indices.empty()) return "no geometry to build from";
    if (src.indices.size() % 3 != 0)
        return Format("{} indices is not a whole number of triangles", src.indices.size());
    if (src.areas.size() != src.indices.size() / 3)
        return Format("{} areas for {} triangles", src.areas.size(), src.indices.size() / 3);
    // Passing this loop with a non-empty index list also proves that there is at least one vertex,
    // which Build needs when it takes vertices[0].
    for (size_t i = 0; i < src.indices.size(); ++i)
        if (src.indices[i] < 0 || src.indices[i] >= static_cast<int>(src.vertices.size()))
            return Format("index {} at {} is outside the {} vertices", src.indices[i], i,
                          src.vertices.size());
    for (size_t i = 0; i < src.vertices.size(); ++i)
        if (!Finite(src.vertices[i])) return Format("vertex {} is not finite", i);
    for (size_t i = 0; i < src.areas.size(); ++i)
        if (src.areas[i] < 0 || src.areas[i] >= NavMeshAreas::kCount)
            return Format("triangle {} has area {}, outside 0..{}", i, src.areas[i],
                          NavMeshAreas::kCount - 1);
    return {};
}

rcConfig MakeConfig(const NavMeshBuildSettings& s, const float* bmin, const float* bmax) {
    rcConfig c{};
    // A third of the radius is fine enough for doorways a little wider than the agent.
    c.cs = s.agentRadius / 3.f;
    c.ch = c.cs * 0.5f;
    c.walkableSlopeAngle = s.agentSlope;
    // Rounding leans to the strict side: height and radius go up, climb goes down. The default
    // agent (radius 0.5, height 2, climb 0.4) gets cells about 0.167 wide and 0.083 high, so it
    // needs 24 cells of headroom, climbs 4 (from 4.8) and keeps 3 away from walls.
    c.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / c.ch));
    c.walkableClimb = static_cast<int>(std::floor(s.agentClimb / c.ch));
    c.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / c.cs));
    c.maxEdgeLen = static_cast<int>(12.f / c.cs);
    c.maxSimplificationError = 1.3f;
    // Isolated regions smaller than half a square metre are dropped; with cells of 0.167 that is
    // 18 cells.
    c.minRegionArea = static_cast<int>(std::ceil(0.5f / (c.cs * c.cs)));
    c.mergeRegionArea = 20;
    c.maxVertsPerPoly = kMaxVertsPerPoly;
    c.detailSampleDist = c.cs * 6.f;
    c.detailSampleMaxError = c.ch;
    rcVcopy(c.bmin, bmin);
    rcVcopy(c.bmax, bmax);
    rcCalcGridSize(c.bmin, c.bmax, c.cs, &c.width, &c.height);
    return c;
}

// Both windings count: collider meshes come from several authors and a floor is a floor either way up.
std::vector<unsigned char> TriangleAreas(const NavMeshBuildSource& src, float slopeDegrees) {
    // The upward part of a unit normal is the cosine of the slope, so a limit of 45 degrees asks
    // for at least 0.707.
    const float minUp = std::cos(slopeDegrees * Mathf::Deg2Rad);
    std::vector<unsigned char> out(src.areas.size(), RC_NULL_AREA);
    for (size_t t = 0; t < out.size(); ++t) {
        // The triangle keeps the null area but is still rasterised, so it blocks without being
        // walkable.
        if (src.areas[t] == NavMeshAreas::kNotWalkable) continue;
        Vector3 a = src.vertices[src.indices[t * 3]], b = src.vertices[src.indices[t * 3 + 1]],
                c = src.vertices[src.indices[t * 3 + 2]];
        Vector3 n = glm::cross(b - a, c - a);
        float len = glm::length(n);
        // A triangle with almost no surface has no usable normal, and dividing by its length could
        // give NaN.
        if (len < 1e-12f) continue;
        // Shifted by one because our walkable area 0 would otherwise equal Recast's null area;
        // Build shifts it back.
        if (std::fabs(n.y / len) >= minUp) out[t] = static_cast<unsigned char>(src.areas[t] + 1);
    }
    return out;
}

}  // namespace

void NavMeshBuildSource::Append(const std::vector<Vector3>& worldVertices,
                                const std::vector<int>& triangleIndices, int area) {
    // Taken before the insert, because incoming indices count from 0 within their own mesh: with 8
    // vertices already here, index 2 becomes 10.
    const int base = static_cast<int>(vertices.size());
    vertices.insert(vertices.end(), worldVertices.begin(), worldVertices.end());
    for (int i : triangleIndices)
        indices.push_back(i + base);
    // Fills only the new slots with `area`; triangles appended earlier keep theirs.
    areas.resize(indices.size() / 3, area);
}

std::shared_ptr<NavMeshData> NavMeshBuilder::Build(const NavMeshBuildSource& src,
                                                   const NavMeshBuildSettings& s, std::string& error) {
    error = CheckInput(src, s);
    if (!error.empty()) return nullptr;

    // Recast reads the vertices as one flat float array, which relies on Vector3 being three
    // packed floats.
    const float* verts = &src.vertices[0].x;
    const int nverts = static_cast<int>(src.vertices.size());
    const int ntris = src.triangleCount();
    float bmin[3], bmax[3];
    rcCalcBounds(verts, nverts, bmin, bmax);
    // A margin keeps a one-cell grid for geometry flat along an axis (Recast crashes on an empty grid).
    const float margin = s.agentRadius;
    for (int i = 0; i < 3; ++i) {
        bmin[i] -= margin;
        bmax[i] += margin;
    }
    rcConfig cfg = MakeConfig(s, bmin, bmax);
    // Checked before the grid is allocated. For a radius of 0.5 the limit is about 682 metres a
    // side, margin included; the vertical extent is not limited here.
    if (cfg.width > kMaxCellsPerSide || cfg.height > kMaxCellsPerSide) {
        error = Format("the geometry spans {}x{} cells, more than {} a side", cfg.width, cfg.height,
                       kMaxCellsPerSide);
        return nullptr;
    }

    rcContext ctx(false);
    auto fail = [&error](const char* step) {
        error = Format("Recast failed to {}", step);
        return nullptr;
    };

    HeightfieldPtr solid(rcAllocHeightfield());
    if (!solid ||
        !rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch))
        return fail("create the heightfield");
    std::vector<unsigned char> areas = TriangleAreas(src, s.agentSlope);
    if (!rcRasterizeTriangles(&ctx, verts, nverts, src.indices.data(), areas.data(), ntris, *solid,
                              cfg.walkableClimb))
        return fail("rasterise the triangles");
    // This filter can make low obstacles walkable, so it goes first; the two after it only take
    // walkability away, from ledges and from places without headroom.
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);

    CompactPtr chf(rcAllocCompactHeightfield());
    if (!chf || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf))
        return fail("build the compact heightfield");
    // The compact field holds what the later stages need, so the voxels' memory is given back
    // early.
    solid.reset();
    // Pulls the walkable area back from walls and edges by the agent's radius, so that paths can
    // treat the agent as a point. It has to come before the regions, which are grown from the
    // distance field of what is left.
    if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf)) return fail("erode the walkable area");
    if (!rcBuildDistanceField(&ctx, *chf)) return fail("build the distance field");
    if (!rcBuildRegions(&ctx, *chf, 0, cfg.minRegionArea, cfg.mergeRegionArea)) return fail("build regions");

    ContoursPtr cset(rcAllocContourSet());
    if (!cset || !rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *cset))
        return fail("build contours");
    PolyMeshPtr pmesh(rcAllocPolyMesh());
    if (!pmesh || !rcBuildPolyMesh(&ctx, *cset, cfg.maxVertsPerPoly, *pmesh))
        return fail("build the polygon mesh");
    DetailPtr dmesh(rcAllocPolyMeshDetail());
    if (!dmesh ||
        !rcBuildPolyMeshDetail(&ctx, *pmesh, *chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *dmesh))
        return fail("build the detail mesh");
    // Recast reports success for an empty mesh, and Detour would refuse it without saying why.
    if (pmesh->npolys == 0) {
        error = "nothing is walkable for this agent";
        return nullptr;
    }
    // Polygons keep vertex numbers in 16 bits with 0xffff marking an unused slot, so 65534
    // vertices is the most.
    if (pmesh->nverts >= 0xffff) {
        error = Format("{} vertices, too many for one tile", pmesh->nverts);
        return nullptr;
    }

    // Recast areas are ours plus one (0 is Recast's "not walkable"); Detour flags carry the area mask bit.
    for (int i = 0; i < pmesh->npolys; ++i) {
        // Recast's 4 becomes area 3 with flag 1 << 3 = 8. Area 15 takes the last of the 16 flag
        // bits, so more areas would not fit.
        int area = pmesh->areas[i] - 1;
        pmesh->areas[i] = static_cast<unsigned char>(area);
        pmesh->flags[i] = static_cast<unsigned short>(1u << area);
    }

    dtNavMeshCreateParams params{};
    params.verts = pmesh->verts;
    params.vertCount = pmesh->nverts;
    params.polys = pmesh->polys;
    params.polyAreas = pmesh->areas;
    params.polyFlags = pmesh->flags;
    params.polyCount = pmesh->npolys;
    params.nvp = pmesh->nvp;
    params.detailMeshes = dmesh->meshes;
    params.detailVerts = dmesh->verts;
    params.detailVertsCount = dmesh->nverts;
    params.detailTris = dmesh->tris;
    params.detailTriCount = dmesh->ntris;
    // These three are in world units, unlike their namesakes in cfg, which count cells.
    params.walkableHeight = s.agentHeight;
    params.walkableRadius = s.agentRadius;
    params.walkableClimb = s.agentClimb;
    rcVcopy(params.bmin, pmesh->bmin);
    rcVcopy(params.bmax, pmesh->bmax);
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    params.buildBvTree = true;

    unsigned char* data = nullptr;
    int dataSize = 0;
    if (!dtCreateNavMeshData(&params, &data, &dataSize)) return fail("create the Detour mesh data");
    dtNavMesh* mesh = dtAllocNavMesh();
    if (!mesh) {
        dtFree(data);
        return fail("allocate the Detour mesh");
    }
    // With DT_TILE_FREE_DATA the mesh takes over `data` once init succeeds; after a failure the
    // buffer is still ours to free.
    if (dtStatusFailed(mesh->init(data, dataSize, DT_TILE_FREE_DATA))) {
        dtFree(data);
        dtFreeNavMesh(mesh);
        return fail("initialise the Detour mesh");
    }
    Bounds bounds;
    // Center and half sizes of the voxel grid, so the box includes the margin: a side from -1 to 5
    // gives center 2 and extent 3.
    bounds.center = (Vector3{pmesh->bmin[0], pmesh->bmin[1], pmesh->bmin[2]} +
                     Vector3{pmesh->bmax[0], pmesh->bmax[1], pmesh->bmax[2]}) *
                    0.5f;
    bounds.extents = (Vector3{pmesh->bmax[0], pmesh->bmax[1], pmesh->bmax[2]} -
                      Vector3{pmesh->bmin[0], pmesh->bmin[1], pmesh->bmin[2]}) *
                     0.5f;
    return std::make_shared<NavMeshData>(mesh, s, bounds, pmesh->npolys);
}

}  // namespace eng
