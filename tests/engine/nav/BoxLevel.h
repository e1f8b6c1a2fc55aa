/*
 * Reads a level of boxes from a JSON fixture and turns it into triangles for the navigation mesh
 * builder. LoadBoxLevel yields the boxes, and BoxLevelSource appends them all to one source.
 */
#pragma once

#include <fstream>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshBuilder.h"

namespace eng::test {

/// A level made of axis-aligned boxes, as the nav fixtures describe it.
struct LevelBox {
    std::string name;
    Vector3 center{0.f};
    Vector3 size{1.f};
};

inline std::vector<LevelBox> LoadBoxLevel(const std::string& path) {
    std::ifstream in(path);
    if (!in) throw std::runtime_error("cannot open " + path);
    nlohmann::json j = nlohmann::json::parse(in);
    std::vector<LevelBox> out;
    // A missing key makes at() throw, so a broken fixture fails here instead of giving a default
    // box.
    for (auto& b : j.at("boxes")) {
        auto c = b.at("center"), s = b.at("size");
        out.push_back({b.at("name").get<std::string>(),
                       {c[0].get<float>(), c[1].get<float>(), c[2].get<float>()},
                       {s[0].get<float>(), s[1].get<float>(), s[2].get<float>()}});
    }
    return out;
}

/// The twelve triangles of a box.
inline void AppendBox(NavMeshBuildSource& src, Vector3 center, Vector3 size,
                      int area = NavMeshAreas::kWalkable) {
    std::vector<Vector3> v;
    Vector3 h = size * 0.5f;
    // Bits 0, 1 and 2 pick the sign on x, y and z: corner 5 is at +x, -y, +z.
    for (int i = 0; i < 8; ++i)
        v.push_back(center + Vector3{(i & 1) ? h.x : -h.x, (i & 2) ? h.y : -h.y, (i & 4) ? h.z : -h.z});
    // Two triangles a face, in the order -z, +z, -y, +y, -x, +x, all wound the same way seen from
    // outside. They depend on the corner numbering above.
    std::vector<int> idx = {0, 1, 3, 0, 3, 2, 4, 6, 7, 4, 7, 5, 0, 4, 5, 0, 5, 1,
                            2, 3, 7, 2, 7, 6, 0, 2, 6, 0, 6, 4, 1, 5, 7, 1, 7, 3};
    src.Append(v, idx, area);
}

inline NavMeshBuildSource BoxLevelSource(const std::vector<LevelBox>& boxes) {
    NavMeshBuildSource src;
    for (auto& b : boxes)
        AppendBox(src, b.center, b.size);
    return src;
}

}  // namespace eng::test
