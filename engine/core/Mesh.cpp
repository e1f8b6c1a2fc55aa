#include "engine/core/Mesh.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/core/PrimitiveDetail.h"

namespace eng {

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

void Mesh::RecalculateNormals() {
    normals.assign(vertices.size(), Vector3{0.f});
    for (auto& s : submeshes)
        for (size_t i = 0; i + 2 < s.size(); i += 3) {
            int a = s[i], b = s[i + 1], c = s[i + 2];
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

void AddQuad(Mesh& m, Vector3 a, Vector3 b, Vector3 c, Vector3 d, Vector3 n) {
    int base = static_cast<int>(m.vertices.size());
    m.vertices.insert(m.vertices.end(), {a, b, c, d});
    m.normals.insert(m.normals.end(), {n, n, n, n});
    m.uv[0].insert(m.uv[0].end(), {{0, 0}, {0, 1}, {1, 1}, {1, 0}});
    auto& t = m.submeshes[0];
    t.insert(t.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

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

// A sphere-like surface of revolution: radius r(t) and height y(t) for t in [0, 1] from bottom to top.
template <class Profile>
void BuildRevolution(Mesh& m, int rings, int segments, Profile profile) {
    for (int i = 0; i <= rings; ++i) {
        float t = static_cast<float>(i) / rings;
        auto [r, y, ny] = profile(t);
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
    for (int i = 0; i < rings; ++i)
        for (int j = 0; j < segments; ++j) {
            int a = i * (segments + 1) + j, b = a + segments + 1;
            tri.insert(tri.end(), {a, b, a + 1, a + 1, b, b + 1});
        }
}

// Rings and segments of the round primitives, finest first; capsule rings stay a multiple of four so the
// hemispheres meet the straight part on a ring.
constexpr int kSphereRings[] = {16, 10, 6, 4}, kSphereSegments[] = {24, 16, 10, 6};
constexpr int kCapsuleRings[] = {24, 16, 8, 8}, kCapsuleSegments[] = {24, 16, 10, 6};

void BuildSphere(Mesh& m, int level = 0) {
    BuildRevolution(m, kSphereRings[level], kSphereSegments[level], [](float t) {
        float phi = Mathf::PI * (t - 0.5f);
        return std::array<float, 3>{0.5f * std::cos(phi), 0.5f * std::sin(phi), std::sin(phi)};
    });
}

void BuildCapsule(Mesh& m, int level = 0) {
    // Radius 0.5, total height 2: hemispheres over a 1-tall middle.
    BuildRevolution(m, kCapsuleRings[level], kCapsuleSegments[level], [](float t) {
        if (t < 0.25f) {
            float phi = Mathf::PI * 0.5f * (t / 0.25f - 1.f);
            return std::array<float, 3>{0.5f * std::cos(phi), -0.5f + 0.5f * std::sin(phi), std::sin(phi)};
        }
        if (t > 0.75f) {
            float phi = Mathf::PI * 0.5f * ((t - 0.75f) / 0.25f);
            return std::array<float, 3>{0.5f * std::cos(phi), 0.5f + 0.5f * std::sin(phi), std::sin(phi)};
        }
        return std::array<float, 3>{0.5f, -0.5f + (t - 0.25f) * 2.f, 0.f};
    });
}

void BuildCylinder(Mesh& m) {
    BuildRevolution(m, 1, 24, [](float t) { return std::array<float, 3>{0.5f, -1.f + 2.f * t, 0.f}; });
    for (float y : {-1.f, 1.f}) {
        int centre = static_cast<int>(m.vertices.size());
        m.vertices.push_back({0, y, 0});
        m.normals.push_back({0, y, 0});
        m.uv[0].push_back({0.5f, 0.5f});
        for (int j = 0; j <= 24; ++j) {
            float a = 2.f * Mathf::PI * j / 24;
            m.vertices.push_back({0.5f * std::cos(a), y, 0.5f * std::sin(a)});
            m.normals.push_back({0, y, 0});
            m.uv[0].push_back({0.5f + 0.5f * std::cos(a), 0.5f + 0.5f * std::sin(a)});
        }
        auto& tri = m.submeshes[0];
        for (int j = 0; j < 24; ++j) {
            int a = centre + 1 + j, b = a + 1;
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

std::shared_ptr<const Mesh> Mesh::Primitive(PrimitiveType type) {
    static std::shared_ptr<const Mesh> cache[6];
    int i = static_cast<int>(type);
    if (i < 0 || i > 5) return nullptr;
    if (!cache[i]) cache[i] = CreatePrimitive(type);
    return cache[i];
}

std::shared_ptr<const Mesh> PrimitiveAtDetail(PrimitiveType type, int level) {
    bool round = type == PrimitiveType::Sphere || type == PrimitiveType::Capsule;
    if (!round || level <= 0) return Mesh::Primitive(type);
    level = std::min(level, kPrimitiveDetailLevels - 1);
    static std::shared_ptr<const Mesh> cache[2][kPrimitiveDetailLevels];
    auto& slot = cache[type == PrimitiveType::Sphere ? 0 : 1][level];
    if (!slot) {
        auto m = std::make_shared<Mesh>();
        m->name = type == PrimitiveType::Sphere ? "Sphere" : "Capsule";
        if (type == PrimitiveType::Sphere)
            BuildSphere(*m, level);
        else
            BuildCapsule(*m, level);
        m->RecalculateBounds();
        slot = m;
    }
    return slot;
}

}  // namespace eng
