/*
 * Holds a shared, read-only mesh and a list of blend shapes whose offsets are added to a copy of
 * it in BakeMesh. Setting a weight only stores the number, so its effect shows in the next bake.
 * Shapes are found by index or by name, and the name form looks up the index first. Reflection
 * carries the primitive's name and each shape's name and weight, but not the offsets.
 */
#include "engine/render/SkinnedMeshRenderer.h"

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "engine/render/MeshFilter.h"

namespace eng {

void SkinnedMeshRenderer::SetPrimitive(std::string name) {
    // Mesh and name are cleared first, so an empty or unknown name leaves both unset; the name is
    // stored only once a mesh has been found for it.
    sharedMesh.reset();
    _primitive.clear();
    if (name.empty()) return;
    PrimitiveType type;
    if (!PrimitiveFromName(name, type)) {
        Log::Error("SkinnedMeshRenderer on {}: unknown primitive \"{}\"", gameObject().name, name);
        return;
    }
    sharedMesh = Mesh::Primitive(type);
    _primitive = name;
}

// Names are not kept unique, and with duplicates the first match wins.
int SkinnedMeshRenderer::GetBlendShapeIndex(const std::string& name) const {
    for (size_t i = 0; i < blendShapes.size(); ++i)
        if (blendShapes[i].name == name) return static_cast<int>(i);
    return -1;
}

float SkinnedMeshRenderer::GetBlendShapeWeight(int index) const {
    if (index < 0 || index >= blendShapeCount()) {
        Log::Error("SkinnedMeshRenderer on {}: no blend shape {}", gameObject().name, index);
        return 0.f;
    }
    return blendShapes[index].weight;
}

void SkinnedMeshRenderer::SetBlendShapeWeight(int index, float weight) {
    if (index < 0 || index >= blendShapeCount()) {
        Log::Error("SkinnedMeshRenderer on {}: no blend shape {}", gameObject().name, index);
        return;
    }
    blendShapes[index].weight = weight;
}

bool SkinnedMeshRenderer::SetBlendShapeWeight(const std::string& name, float weight) {
    int index = GetBlendShapeIndex(name);
    if (index < 0) {
        Log::Error("SkinnedMeshRenderer on {}: no blend shape \"{}\"", gameObject().name, name);
        return false;
    }
    blendShapes[index].weight = weight;
    return true;
}

// The new shape starts at weight 0, so it moves nothing until a weight is set.
int SkinnedMeshRenderer::AddBlendShape(std::string name, std::vector<Vector3> deltaVertices) {
    blendShapes.push_back({std::move(name), 0.f, std::move(deltaVertices)});
    return blendShapeCount() - 1;
}

void SkinnedMeshRenderer::BakeMesh(Mesh& out) const {
    // Whatever out held is replaced. Without a shared mesh it becomes an empty Mesh, and any shape
    // with offsets then fails the size check below.
    out = sharedMesh ? *sharedMesh : Mesh{};
    for (auto& shape : blendShapes) {
        if (shape.weight == 0.f || shape.deltaVertices.empty()) continue;
        // Offsets made for another mesh would move the wrong vertices; leave such a shape out.
        if (shape.deltaVertices.size() != out.vertices.size()) continue;
        // At weight 50 an offset of (0, 2, 0) moves the vertex by (0, 1, 0). Weights are not
        // clamped, so 150 goes past the full offset, and the shapes add up.
        float w = shape.weight / 100.f;
        for (size_t i = 0; i < out.vertices.size(); ++i)
            out.vertices[i] += shape.deltaVertices[i] * w;
    }
    // Has to follow the loop, as the bounds copied from the shared mesh don't account for the
    // moved vertices.
    out.RecalculateBounds();
}

void BlendShape::Reflect(FieldTable<BlendShape>& f) {
    f.Add("name", &BlendShape::name, std::string{}).Add("weight", &BlendShape::weight, 0.f);
}

void SkinnedMeshRenderer::Reflect(FieldTable<SkinnedMeshRenderer>& f) {
    f.AddProperty<std::string>("primitive", &SkinnedMeshRenderer::primitive,
                               &SkinnedMeshRenderer::SetPrimitive, std::string{})
        .Add("blendShapes", &SkinnedMeshRenderer::blendShapes);
}

}  // namespace eng
