/*
 * Gives vertices that share a position one averaged normal, so that vertices split at a hard edge
 * move together. Vertex indices are grouped in a hash map keyed by the exact bits of the position,
 * and each group of two or more gets the normalised sum.
 */
#include "engine/render/OutlineShading.h"

#include <cstring>
#include <unordered_map>

namespace eng {

namespace {
// Exact positions: vertices split only for their normals or UVs share every bit of their position.
struct PositionKey {
    uint32_t x, y, z;
    bool operator==(const PositionKey&) const = default;
};
struct PositionHash {
    size_t operator()(const PositionKey& k) const {
        return (static_cast<size_t>(k.x) * 73856093u) ^ (static_cast<size_t>(k.y) * 19349663u) ^
               (static_cast<size_t>(k.z) * 83492791u);
    }
};
PositionKey KeyOf(Vector3 p) {
    PositionKey k;
    // Copying the bits makes the comparison exact: even 0.0 and -0.0 give different keys.
    std::memcpy(&k.x, &p.x, 4);
    std::memcpy(&k.y, &p.y, 4);
    std::memcpy(&k.z, &p.z, 4);
    return k;
}
}  // namespace

std::vector<Vector3> SmoothedNormals(const Mesh& mesh) {
    const size_t n = mesh.vertices.size();
    std::vector<Vector3> out(n, Vector3{0.f});
    // Vertices beyond the end of a shorter normal list keep zero.
    for (size_t i = 0; i < n && i < mesh.normals.size(); ++i)
        out[i] = mesh.normals[i];
    std::unordered_map<PositionKey, std::vector<size_t>, PositionHash> groups;
    for (size_t i = 0; i < n; ++i)
        groups[KeyOf(mesh.vertices[i])].push_back(i);
    for (const auto& [key, members] : groups) {
        if (members.size() < 2) continue;
        Vector3 sum{0.f};
        for (size_t i : members)
            sum += i < mesh.normals.size() ? mesh.normals[i] : Vector3{0.f};
        float len = glm::length(sum);
        // Opposite normals such as (0,0,1) and (0,0,-1) cancel out, and dividing by their zero
        // length would give NaN.
        Vector3 smooth = len > 1e-5f ? sum / len : Vector3{0.f};
        for (size_t i : members)
            out[i] = smooth;
    }
    return out;
}

}  // namespace eng
