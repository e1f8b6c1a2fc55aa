#include "game/framework/OutlineSpecific.h"

#include <algorithm>
#include <unordered_map>

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "engine/render/OutlineShading.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/scene/AssetDatabase.h"

namespace game {

namespace {

// Platform compare functions, as the outline materials' "_ZTest" takes them.
constexpr int kLessEqual = 4;
constexpr int kGreater = 5;
constexpr int kAlways = 8;

struct ModeTests {
    int mask, fill;
    bool zeroWidth;
};
ModeTests TestsOf(OutlineSpecificMode mode) {
    switch (mode) {
        case OutlineSpecificMode::OutlineAll:
            return {kAlways, kAlways, false};
        case OutlineSpecificMode::OutlineVisible:
            return {kAlways, kLessEqual, false};
        case OutlineSpecificMode::OutlineHidden:
            return {kAlways, kGreater, false};
        case OutlineSpecificMode::OutlineAndSilhouette:
            return {kLessEqual, kAlways, false};
        case OutlineSpecificMode::SilhouetteOnly:
            return {kLessEqual, kGreater, true};
    }
    return {kAlways, kAlways, false};
}

// Meshes already prepared, shared by every outline of the run: keyed by the mesh a filter held and by
// the prepared copy itself, so neither is prepared again. A source keeps its copy alive while it lives.
struct Prepared {
    std::weak_ptr<const eng::Mesh> key;
    std::weak_ptr<const eng::Mesh> mesh;
    std::shared_ptr<const eng::Mesh> keepAlive;
};
std::unordered_map<const eng::Mesh*, Prepared>& RegisteredMeshes() {
    static std::unordered_map<const eng::Mesh*, Prepared> meshes;
    return meshes;
}

std::shared_ptr<const eng::Mesh> Lookup(const std::shared_ptr<const eng::Mesh>& mesh) {
    auto& reg = RegisteredMeshes();
    auto it = reg.find(mesh.get());
    if (it == reg.end()) return nullptr;
    // A new mesh at a freed address is a different mesh.
    if (it->second.key.lock() != mesh) {
        reg.erase(it);
        return nullptr;
    }
    return it->second.mesh.lock();
}

void Register(const std::shared_ptr<const eng::Mesh>& source,
              const std::shared_ptr<const eng::Mesh>& prepared) {
    auto& reg = RegisteredMeshes();
    std::erase_if(reg, [](const auto& kv) { return kv.second.key.expired(); });
    reg[source.get()] = {source, prepared, prepared};
    reg[prepared.get()] = {prepared, prepared, nullptr};
}

// One more submesh holding every triangle, so the two outline materials draw the whole mesh.
void CombineSubmeshes(eng::Mesh& mesh, size_t materialCount) {
    if (mesh.subMeshCount() <= 1 || materialCount < static_cast<size_t>(mesh.subMeshCount())) return;
    std::vector<int> all = mesh.AllTriangles();
    mesh.submeshes.push_back(std::move(all));
}

}  // namespace

void ListVector3::Reflect(eng::FieldTable<ListVector3>& f) {
    f.Add("data", &ListVector3::data);
}

void OutlineSpecific::Reflect(eng::FieldTable<OutlineSpecific>& f) {
    f.Add("outlineMode", &OutlineSpecific::outlineMode, OutlineSpecificMode::OutlineAll)
        .Add("outlineColor", &OutlineSpecific::outlineColor, eng::Color::White())
        .Add("outlineWidth", &OutlineSpecific::outlineWidth, 2.f)
        .Add("precomputeOutline", &OutlineSpecific::precomputeOutline, false)
        .Add("renderers", &OutlineSpecific::renderers)
        .Add("meshFilters", &OutlineSpecific::meshFilters);
}

void OutlineSpecific::SetOutlineMode(Mode mode) {
    outlineMode = mode;
    needsUpdate = true;
}
void OutlineSpecific::SetOutlineColor(eng::Color color) {
    outlineColor = color;
    needsUpdate = true;
}
void OutlineSpecific::SetOutlineWidth(float width) {
    outlineWidth = width;
    needsUpdate = true;
}

std::shared_ptr<const eng::Mesh> OutlineSpecific::PreparedMesh(const eng::Mesh* mesh) {
    auto& reg = RegisteredMeshes();
    auto it = reg.find(mesh);
    return it == reg.end() || it->second.key.expired() ? nullptr : it->second.mesh.lock();
}

void OutlineSpecific::Awake() {
    LoadMaterials();
    PrepareMeshes();
    needsUpdate = true;
}

void OutlineSpecific::LoadMaterials() {
    auto mask = eng::AssetDatabase::Load<eng::Material>("Materials/OutlineMask");
    auto fill = eng::AssetDatabase::Load<eng::Material>("Materials/OutlineFill");
    outlineMaskMaterial =
        mask ? mask->Instantiate() : std::make_shared<eng::Material>(eng::kOutlineMaskShader);
    outlineFillMaterial =
        fill ? fill->Instantiate() : std::make_shared<eng::Material>(eng::kOutlineFillShader);
}

const std::vector<eng::Vector3>* OutlineSpecific::BakedNormals(const eng::Mesh* mesh) const {
    for (size_t i = 0; i < bakeKeys.size() && i < bakeValues.size(); ++i)
        if (bakeKeys[i].get() == mesh) return &bakeValues[i].data;
    return nullptr;
}

void OutlineSpecific::PrepareMeshes() {
    for (const auto& ref : meshFilters) {
        eng::MeshFilter* filter = ref.Get();
        if (!filter) continue;
        std::shared_ptr<const eng::Mesh> source = filter->sharedMesh();
        if (!source) continue;
        if (auto prepared = Lookup(source)) {
            if (prepared != source) filter->SetSharedMesh(prepared);
            continue;
        }
        auto copy = std::make_shared<eng::Mesh>(*source);
        const auto* baked = BakedNormals(source.get());
        copy->uv3D[eng::kSmoothNormalChannel] =
            baked && baked->size() == copy->vertices.size() ? *baked : eng::SmoothedNormals(*source);
        if (auto* r = filter->gameObject().GetComponent<eng::Renderer>())
            CombineSubmeshes(*copy, r->sharedMaterials().size());
        std::shared_ptr<const eng::Mesh> prepared = copy;
        Register(source, prepared);
        filter->SetSharedMesh(prepared);
    }
    // Skinned meshes bend at run time, so they keep their own normals (zero means "use the normal").
    for (eng::SkinnedMeshRenderer* skinned :
         gameObject().GetComponentsInChildren<eng::SkinnedMeshRenderer>(true)) {
        if (!skinned->sharedMesh || Lookup(skinned->sharedMesh)) continue;
        auto copy = std::make_shared<eng::Mesh>(*skinned->sharedMesh);
        copy->uv3D[eng::kSmoothNormalChannel].assign(copy->vertices.size(), eng::Vector3{0.f});
        CombineSubmeshes(*copy, skinned->sharedMaterials().size());
        std::shared_ptr<const eng::Mesh> prepared = copy;
        Register(skinned->sharedMesh, prepared);
        skinned->sharedMesh = prepared;
    }
}

void OutlineSpecific::OnEnable() {
    for (const auto& ref : renderers) {
        eng::Renderer* r = ref.Get();
        if (!r) continue;
        auto mats = r->sharedMaterials();
        mats.push_back(outlineMaskMaterial);
        mats.push_back(outlineFillMaterial);
        r->SetSharedMaterials(std::move(mats));
    }
}

void OutlineSpecific::OnDisable() {
    for (const auto& ref : renderers) {
        eng::Renderer* r = ref.Get();
        if (!r) continue;
        auto mats = r->sharedMaterials();
        std::erase_if(mats,
                      [this](const auto& m) { return m == outlineMaskMaterial || m == outlineFillMaterial; });
        r->SetSharedMaterials(std::move(mats));
    }
}

void OutlineSpecific::OnDestroy() {
    outlineMaskMaterial.reset();
    outlineFillMaterial.reset();
}

void OutlineSpecific::Update() {
    if (!needsUpdate) return;
    needsUpdate = false;
    UpdateMaterialProperties();
}

void OutlineSpecific::UpdateMaterialProperties() {
    if (!outlineMaskMaterial || !outlineFillMaterial) return;
    outlineFillMaterial->SetColor("_OutlineColor", outlineColor);
    ModeTests t = TestsOf(outlineMode);
    outlineMaskMaterial->SetInt("_ZTest", t.mask);
    outlineFillMaterial->SetInt("_ZTest", t.fill);
    outlineFillMaterial->SetFloat("_OutlineWidth", t.zeroWidth ? 0.f : outlineWidth);
}

void OutlineSpecific::Exclude(const eng::Renderer* renderer) {
    for (auto& ref : renderers)
        if (ref.Get() == renderer) ref = nullptr;
}

void OutlineSpecific::Bake() {
    needsUpdate = true;
    if ((!precomputeOutline && !bakeKeys.empty()) || bakeKeys.size() != bakeValues.size()) {
        bakeKeys.clear();
        bakeValues.clear();
    }
    if (!precomputeOutline || !bakeKeys.empty()) return;
    for (const auto& ref : meshFilters) {
        eng::MeshFilter* filter = ref.Get();
        if (!filter || !filter->sharedMesh()) continue;
        auto mesh = filter->sharedMesh();
        if (std::find(bakeKeys.begin(), bakeKeys.end(), mesh) != bakeKeys.end()) continue;
        bakeKeys.push_back(mesh);
        bakeValues.push_back({eng::SmoothedNormals(*mesh)});
    }
}

}  // namespace game
