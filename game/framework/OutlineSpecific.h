#pragma once

#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Mesh.h"
#include "engine/core/Ref.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/Renderer.h"
#include "game/framework/GameEnum.h"

namespace game {

#define GAME_OUTLINE_SPECIFIC_MODE_VALUES(X) \
    X(OutlineAll, 0)                         \
    X(OutlineVisible, 1)                     \
    X(OutlineHidden, 2)                      \
    X(OutlineAndSilhouette, 3)               \
    X(SilhouetteOnly, 4)
GAME_ENUM(OutlineSpecificMode, GAME_OUTLINE_SPECIFIC_MODE_VALUES)

/// Baked smoothed normals of one mesh.
struct ListVector3 {
    std::vector<eng::Vector3> data;

    static void Reflect(eng::FieldTable<ListVector3>& f);
};

/// A coloured outline around the listed renderers only, drawn by two extra materials: a mask and a fill
/// pushed out along smoothed normals, which are prepared once per mesh for the whole run.
class OutlineSpecific : public eng::Behaviour {
public:
    using Mode = OutlineSpecificMode;

    Mode OutlineMode() const { return outlineMode; }
    void SetOutlineMode(Mode mode);
    eng::Color OutlineColor() const { return outlineColor; }
    void SetOutlineColor(eng::Color color);
    float OutlineWidth() const { return outlineWidth; }
    void SetOutlineWidth(float width);

    Mode outlineMode = Mode::OutlineAll;
    eng::Color outlineColor = eng::Color::White();
    float outlineWidth = 2.f;
    bool precomputeOutline = false;
    std::vector<std::shared_ptr<const eng::Mesh>> bakeKeys;
    std::vector<ListVector3> bakeValues;
    std::vector<eng::Ref<eng::Renderer>> renderers;
    std::vector<eng::Ref<eng::MeshFilter>> meshFilters;
    std::shared_ptr<eng::Material> outlineMaskMaterial;
    std::shared_ptr<eng::Material> outlineFillMaterial;
    bool needsUpdate = false;

    /// Clears every entry of `renderers` that holds `renderer`.
    void Exclude(const eng::Renderer* renderer);
    /// What editing the component does: keeps the baked normals in step with `precomputeOutline`.
    void Bake();

    /// The prepared copy of `mesh` (smoothed normals in UV channel 3) once some outline prepared it.
    static std::shared_ptr<const eng::Mesh> PreparedMesh(const eng::Mesh* mesh);

    static void Reflect(eng::FieldTable<OutlineSpecific>& f);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;

private:
    void LoadMaterials();
    void PrepareMeshes();
    const std::vector<eng::Vector3>* BakedNormals(const eng::Mesh* mesh) const;
    void UpdateMaterialProperties();
};

}  // namespace game
