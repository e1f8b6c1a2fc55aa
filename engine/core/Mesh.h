#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace eng {

enum class PrimitiveType : int { Sphere = 0, Capsule = 1, Cylinder = 2, Cube = 3, Plane = 4, Quad = 5 };

/// Triangle geometry shared by renderers, mesh colliders and the navigation build.
class Mesh {
public:
    std::string name;
    std::vector<Vector3> vertices;
    std::vector<Vector3> normals;
    std::vector<Vector2> uv[4];
    /// UV channels holding 3D values instead (channel 3: an outline's smoothed normals); empty when unused.
    std::vector<Vector3> uv3D[4];
    /// One index list per submesh; triangles() is submesh 0 only when there is one.
    std::vector<std::vector<int>> submeshes{std::vector<int>{}};

    const std::vector<int>& triangles() const { return submeshes[0]; }
    void SetTriangles(std::vector<int> indices, int submesh = 0);
    /// Every submesh's indices, in order.
    std::vector<int> AllTriangles() const;
    int subMeshCount() const { return static_cast<int>(submeshes.size()); }
    void SetSubMeshCount(int count);
    const Bounds& bounds() const { return _bounds; }
    void RecalculateBounds();
    void RecalculateNormals();
    void Clear();

    /// Shared unit primitives, built once (cube of side 1, sphere of diameter 1, capsule 2 tall,
    /// cylinder 2 tall, plane 10 x 10 facing up, quad 1 x 1 facing -Z).
    static std::shared_ptr<const Mesh> Primitive(PrimitiveType type);
    static std::shared_ptr<Mesh> CreatePrimitive(PrimitiveType type);

private:
    Bounds _bounds;
};

}  // namespace eng
