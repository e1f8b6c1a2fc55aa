#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Mesh.h"
#include "engine/render/Renderer.h"

namespace eng {

/// One blend shape: a weight (0..100 at full strength) and, when the mesh data has them, per-vertex offsets.
struct BlendShape {
    std::string name;
    float weight = 0.f;
    /// Offset of each vertex at weight 100; empty for a shape known by name only.
    std::vector<Vector3> deltaVertices;

    static void Reflect(FieldTable<BlendShape>& f);
};

/// A renderer that deforms its own mesh by blend shapes.
class SkinnedMeshRenderer : public Renderer {
public:
    std::shared_ptr<const Mesh> sharedMesh;
    std::vector<BlendShape> blendShapes;

    /// Shares a primitive by name (as scenes store it); an unknown name is an error and leaves no mesh.
    std::string primitive() const { return _primitive; }
    void SetPrimitive(std::string name);

    int blendShapeCount() const { return static_cast<int>(blendShapes.size()); }
    /// -1 when no shape has that name.
    int GetBlendShapeIndex(const std::string& name) const;
    /// 0 (with an error) for an index out of range.
    float GetBlendShapeWeight(int index) const;
    /// An index out of range is an error and changes nothing.
    void SetBlendShapeWeight(int index, float weight);
    /// False (with an error) for an unknown name.
    bool SetBlendShapeWeight(const std::string& name, float weight);
    /// Adds a shape with offsets; returns its index.
    int AddBlendShape(std::string name, std::vector<Vector3> deltaVertices);

    /// Writes the mesh with the current weights applied into `out` (the object's own space).
    void BakeMesh(Mesh& out) const;

    int subMeshCount() const override { return sharedMesh ? sharedMesh->subMeshCount() : 0; }
    Bounds localBounds() const override { return sharedMesh ? sharedMesh->bounds() : Bounds{}; }

    static void Reflect(FieldTable<SkinnedMeshRenderer>& f);

private:
    std::string _primitive;
};

}  // namespace eng
