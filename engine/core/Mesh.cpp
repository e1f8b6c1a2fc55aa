/*
 * Edits mesh data and generates the built-in shapes. The builders append vertices, normals, UVs
 * and triangles to submesh 0 of a mesh that starts empty; flat faces go through AddQuad and round
 * ones through BuildRevolution. CreatePrimitive makes a fresh mesh the caller may change, while
 * Primitive and PrimitiveAtDetail build on first request and then hand out the same const mesh,
 * from caches filled without a lock. Bounds are stored, so after vertex edits they stay stale
 * until RecalculateBounds runs.
 */
#include "engine/core/Mesh.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/core/PrimitiveDetail.h"

namespace eng {

// Grows the list when needed, leaving skipped submeshes empty: index 3 on a new mesh gives four
// submeshes, with 0, 1 and 2 empty. Indices are not checked against the vertices here.
void Mesh::SetTriangles(std::vector<int> indices, int submesh) {
    if (submesh >= subMeshCount()) SetSubMeshCount(submesh + 1);
    submeshes[submesh] = std::move(indices);
}

std::vector<int> Mesh::AllTriangles() const {
    std::vector<int> out;
    for (auto& s : submeshes)
        out.insert(out.end(), s.begin(), s.end());
    return out;
}

// At least one list stays, because triangles() reads submeshes[0] unconditionally. Shrinking
// discards the trailing index lists.
void Mesh::SetSubMeshCount(int count) {
    submeshes.resize(count < 1 ? 1 : count);
}

void Mesh::RecalculateBounds() {
    if (vertices.empty()) {
        _bounds = {};
        return;
    }
    Vector3 lo = vertices[0], hi = vertices[0];
    for (auto& v : vertices) {
        lo = glm::min(lo, v);
        hi = glm::max(hi, v);
    }
    _bounds.center = (lo + hi) * 0.5f;
    _bounds.extents = (hi - lo) * 0.5f;
}

// A cross product's length is twice its triangle's area, so summing before normalising weights
// each vertex normal by area. Vertices that no valid triangle uses end with a zero normal.
void Mesh::RecalculateNormals() {
    normals.assign(vertices.size(), Vector3{0.f});
    for (auto& s : submeshes)
        for (size_t i = 0; i + 2 < s.size(); i += 3) {
            int a = s[i], b = s[i + 1], c = s[i + 2];
            // Skips the whole triangle before a bad index can reach the vertex lookups below.
            if (a < 0 || b < 0 || c < 0 || a >= (int)vertices.size() || b >= (int)vertices.size() ||
                c >= (int)vertices.size())
                continue;
            // Clockwise winding faces the viewer in a left-handed system.
            Vector3 n = glm::cross(vertices[b] - vertices[a], vertices[c] - vertices[a]);
            normals[a] += n;
            normals[b] += n;
            normals[c] += n;
        }
    for (auto& n : normals)
        n = SafeNormalize(n);
}

// The name survives, and one empty submesh remains so that triangles() stays valid.
void Mesh::Clear() {
    vertices.clear();
    normals.clear();
    for (auto& u : uv)
        u.clear();
    for (auto& u : uv3D)
        u.clear();
    submeshes.assign(1, {});
    _bounds = {};
}

namespace {

// Corners run clockwise as seen from the side `n` points to, and triangles a-b-c and a-c-d share
// that winding. `n` is stored as given, so it must agree with the corner order. `base` is read
// before the insert so that the new indices start after the existing vertices.
void AddQuad(Mesh& m, Vector3 a, Vector3 b, Vector3 c, Vector3 d, Vector3 n) {
    int base = static_cast<int>(m.vertices.size());
    m.vertices.insert(m.vertices.end(), {a, b, c, d});
    m.normals.insert(m.normals.end(), {n, n, n, n});
    m.uv[0].insert(m.uv[0].end(), {{0, 0}, {0, 1}, {1, 1}, {1, 0}});
    auto& t = m.submeshes[0];
    t.insert(t.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

// The six quads share no corners, 24 vertices in all, because a shared corner could hold just one
// normal and the edges would shade as if rounded.
void BuildCube(Mesh& m) {
    const float h = 0.5f;
    // Each face: bottom-left, top-left, top-right, bottom-right as seen from outside.
    AddQuad(m, {-h, -h, -h}, {-h, h, -h}, {h, h, -h}, {h, -h, -h}, {0, 0, -1});
    AddQuad(m, {h, -h, h}, {h, h, h}, {-h, h, h}, {-h, -h, h}, {0, 0, 1});
    AddQuad(m, {-h, -h, h}, {-h, h, h}, {-h, h, -h}, {-h, -h, -h}, {-1, 0, 0});
    AddQuad(m, {h, -h, -h}, {h, h, -h}, {h, h, h}, {h, -h, h}, {1, 0, 0});
    AddQuad(m, {-h, h, -h}, {-h, h, h}, {h, h, h}, {h, h, -h}, {0, 1, 0});
    AddQuad(m, {-h, -h, h}, {-h, -h, -h}, {h, -h, -h}, {h, -h, h}, {0, -1, 0});
}

void BuildPlane(Mesh& m, float size) {
    const float h = size * 0.5f;
    AddQuad(m, {-h, 0, -h}, {-h, 0, h}, {h, 0, h}, {h, 0, -h}, {0, 1, 0});
}

void BuildQuad(Mesh& m) {
    AddQuad(m, {-0.5f, -0.5f, 0}, {-0.5f, 0.5f, 0}, {0.5f, 0.5f, 0}, {0.5f, -0.5f, 0}, {0, 0, -1});
}

// A sphere-like surface of revolution: radius r(t) and height y(t) for t in [0, 1] from bottom to top,
// one ring of vertices at each of `ts`. With `skipDegenerate`, the triangles that collapse onto a pole are
// left out: they cover no pixel but still cost their setup.
template <class Profile>
void BuildRevolution(Mesh& m, const std::vector<float>& ts, int segments, Profile profile,
                     bool skipDegenerate = false) {
    std::vector<bool> pole;
    for (float t : ts) {
        auto [r, y, ny] = profile(t);
        pole.push_back(std::fabs(r) < 1e-5f);
        // One vertex more than there are segments: the last sits on the first but has u = 1, so
        // the texture does not run backwards across the seam.
        for (int j = 0; j <= segments; ++j) {
            float a = 2.f * Mathf::PI * j / segments;
            Vector3 dir{std::cos(a), 0.f, std::sin(a)};
            m.vertices.push_back({dir.x * r, y, dir.z * r});
            m.normals.push_back(
                SafeNormalize(Vector3{dir.x * (1.f - std::fabs(ny)), ny, dir.z * (1.f - std::fabs(ny))}));
            m.uv[0].push_back({static_cast<float>(j) / segments, t});
        }
    }
    auto& tri = m.submeshes[0];
    const int rings = static_cast<int>(ts.size()) - 1;
    for (int i = 0; i < rings; ++i)
        for (int j = 0; j < segments; ++j) {
            // `b` is directly above `a`, a ring being segments + 1 vertices long: with 24
            // segments, i = 1 and j = 0 give a = 25 and b = 50.
            int a = i * (segments + 1) + j, b = a + segments + 1;
            // This triangle has its level edge on the lower ring and the next one on the upper, so
            // each collapses at a different pole.
            if (!skipDegenerate || !pole[static_cast<size_t>(i)]) tri.insert(tri.end(), {a, b, a + 1});
            if (!skipDegenerate || !pole[static_cast<size_t>(i) + 1])
                tri.insert(tri.end(), {a + 1, b, b + 1});
        }
}

// Returns rings + 1 values, both ends included: 4 rings give 0, 0.25, 0.5, 0.75 and 1. `rings`
// must be at least 1.
std::vector<float> EvenSteps(int rings) {
    std::vector<float> ts;
    for (int i = 0; i <= rings; ++i)
        ts.push_back(static_cast<float>(i) / rings);
    return ts;
}

// Rings and segments of the round primitives, finest first; capsule rings stay a multiple of four so the
// hemispheres meet the straight part on a ring.
constexpr int kSphereRings[] = {16, 10, 6, 4}, kSphereSegments[] = {24, 16, 10, 6};
constexpr int kCapsuleRings[] = {24, 16, 8, 8}, kCapsuleSegments[] = {24, 16, 10, 6};
constexpr int kCylinderSegments[] = {24, 16, 10, 6};

void BuildSphere(Mesh& m, int level = 0) {
    BuildRevolution(
        m, EvenSteps(kSphereRings[level]), kSphereSegments[level],
        [](float t) {
            // Maps t to a latitude from -90 to 90 degrees, so rings are evenly spaced in angle,
            // not in height.
            float phi = Mathf::PI * (t - 0.5f);
            return std::array<float, 3>{0.5f * std::cos(phi), 0.5f * std::sin(phi), std::sin(phi)};
        },
        level > 0);
}

void BuildCapsule(Mesh& m, int level = 0) {
    // Radius 0.5, total height 2: hemispheres over a 1-tall middle.
    auto profile = [](float t) {
        // A quarter of t goes to each hemisphere and half to the middle: t = 0 gives radius 0 at y
        // = -1, and t = 0.25 gives radius 0.5 at y = -0.5.
        if (t < 0.25f) {
            float phi = Mathf::PI * 0.5f * (t / 0.25f - 1.f);
            return std::array<float, 3>{0.5f * std::cos(phi), -0.5f + 0.5f * std::sin(phi), std::sin(phi)};
        }
        if (t > 0.75f) {
            float phi = Mathf::PI * 0.5f * ((t - 0.75f) / 0.25f);
            return std::array<float, 3>{0.5f * std::cos(phi), 0.5f + 0.5f * std::sin(phi), std::sin(phi)};
        }
        return std::array<float, 3>{0.5f, -0.5f + (t - 0.25f) * 2.f, 0.f};
    };
    std::vector<float> ts = EvenSteps(kCapsuleRings[level]);
    // The straight middle is flat along its height: coarser copies span it with one band.
    if (level > 0) std::erase_if(ts, [](float t) { return t > 0.25f + 1e-4f && t < 0.75f - 1e-4f; });
    // At level 1 the 17 steps lose the seven between 0.25 and 0.75, leaving ten rings; the 1e-4
    // margin protects the two that bound the middle.
    BuildRevolution(m, ts, kCapsuleSegments[level], profile, level > 0);
}

// The wall is a single band with sideways normals. Each cap repeats the rim vertices because it
// needs vertical normals and its own UVs.
void BuildCylinder(Mesh& m, int level = 0) {
    const int segments = kCylinderSegments[level];
    BuildRevolution(m, EvenSteps(1), segments, [](float t) {
        return std::array<float, 3>{0.5f, -1.f + 2.f * t, 0.f};
    });
    for (float y : {-1.f, 1.f}) {
        int centre = static_cast<int>(m.vertices.size());
        m.vertices.push_back({0, y, 0});
        m.normals.push_back({0, y, 0});
        m.uv[0].push_back({0.5f, 0.5f});
        for (int j = 0; j <= segments; ++j) {
            float a = 2.f * Mathf::PI * j / segments;
            m.vertices.push_back({0.5f * std::cos(a), y, 0.5f * std::sin(a)});
            m.normals.push_back({0, y, 0});
            m.uv[0].push_back({0.5f + 0.5f * std::cos(a), 0.5f + 0.5f * std::sin(a)});
        }
        auto& tri = m.submeshes[0];
        for (int j = 0; j < segments; ++j) {
            int a = centre + 1 + j, b = a + 1;
            // Angles run from +X towards +Z, so the top cap needs the reverse order of the bottom
            // one for both to face outwards.
            if (y > 0)
                tri.insert(tri.end(), {centre, b, a});
            else
                tri.insert(tri.end(), {centre, a, b});
        }
    }
}

}  // namespace

std::shared_ptr<Mesh> Mesh::CreatePrimitive(PrimitiveType type) {
    auto m = std::make_shared<Mesh>();
    switch (type) {
        case PrimitiveType::Cube:
            m->name = "Cube";
            BuildCube(*m);
            break;
        case PrimitiveType::Sphere:
            m->name = "Sphere";
            BuildSphere(*m);
            break;
        case PrimitiveType::Capsule:
            m->name = "Capsule";
            BuildCapsule(*m);
            break;
        case PrimitiveType::Cylinder:
            m->name = "Cylinder";
            BuildCylinder(*m);
            break;
        case PrimitiveType::Plane:
            m->name = "Plane";
            BuildPlane(*m, 10.f);
            break;
        case PrimitiveType::Quad:
            m->name = "Quad";
            BuildQuad(*m);
            break;
    }
    m->RecalculateBounds();
    return m;
}

// `type` indexes the cache directly, so a new primitive type needs the array size and the range
// check raised together. Values outside the enum give null.
std::shared_ptr<const Mesh> Mesh::Primitive(PrimitiveType type) {
    static std::shared_ptr<const Mesh> cache[6];
    int i = static_cast<int>(type);
    if (i < 0 || i > 5) return nullptr;
    if (!cache[i]) cache[i] = CreatePrimitive(type);
    return cache[i];
}

// Level 0 and the shapes without round parts use the standard mesh. Higher levels are coarser, and
// requests past the last level get the last one.
std::shared_ptr<const Mesh> PrimitiveAtDetail(PrimitiveType type, int level) {
    int kind = type == PrimitiveType::Sphere     ? 0
               : type == PrimitiveType::Capsule  ? 1
               : type == PrimitiveType::Cylinder ? 2
                                                 : -1;
    if (kind < 0 || level <= 0) return Mesh::Primitive(type);
    // kPrimitiveDetailLevels must not exceed the four entries of the ring and segment tables,
    // which the builders index with `level`.
    level = std::min(level, kPrimitiveDetailLevels - 1);
    static std::shared_ptr<const Mesh> cache[3][kPrimitiveDetailLevels];
    auto& slot = cache[kind][level];
    if (!slot) {
        auto m = std::make_shared<Mesh>();
        switch (type) {
            case PrimitiveType::Sphere:
                m->name = "Sphere";
                BuildSphere(*m, level);
                break;
            case PrimitiveType::Capsule:
                m->name = "Capsule";
                BuildCapsule(*m, level);
                break;
            default:
                m->name = "Cylinder";
                BuildCylinder(*m, level);
                break;
        }
        m->RecalculateBounds();
        slot = m;
    }
    return slot;
}

}  // namespace eng
