#pragma once

#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/render/Material.h"

namespace eng {

template <class C>
class FieldTable;

/// Whether a renderer casts shadows; numbers as stored in scenes.
enum class ShadowCastingMode : int { Off = 0, On = 1, TwoSided = 2, ShadowsOnly = 3 };

/// Base of everything drawn in the world: materials, shadows, bounds. Disabled renderers are not drawn.
class Renderer : public Behaviour {
public:
    ShadowCastingMode shadowCastingMode = ShadowCastingMode::On;
    bool receiveShadows = true;

    /// The materials as assigned (shared with other renderers until material()/materials() is called).
    const std::vector<std::shared_ptr<Material>>& sharedMaterials() const { return _materials; }
    void SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials);
    std::shared_ptr<Material> sharedMaterial() const { return _materials.empty() ? nullptr : _materials[0]; }
    void SetSharedMaterial(std::shared_ptr<Material> material);
    /// This renderer's own copy of the first material, made on first call and kept in its slot; changing
    /// it leaves the shared material alone. A renderer without materials gets a new default one.
    std::shared_ptr<Material> material();
    /// Own copies of every material, made as for material().
    std::vector<std::shared_ptr<Material>> materials();

    /// The submesh material `index` draws; extra materials draw the last submesh again.
    int SubmeshForMaterial(int index) const;
    virtual int subMeshCount() const { return 1; }

    /// Axis-aligned world bounds.
    virtual Bounds bounds() const;
    /// Bounds in the object's own space.
    virtual Bounds localBounds() const { return {}; }

    void SetPropertyBlock(const MaterialPropertyBlock& block) {
        _block = block;
        _stamp.Bump();
    }
    /// Copies the renderer's block into `block` (empty when none was set).
    void GetPropertyBlock(MaterialPropertyBlock& block) const { block = _block; }
    bool HasPropertyBlock() const { return !_block.isEmpty(); }
    /// Moves when the materials in the slots or the property block change (not the materials' own
    /// properties: see Material::changeVersion).
    uint64_t drawVersion() const { return _stamp.value(); }

    static void Reflect(FieldTable<Renderer>& f);

protected:
    /// Subclasses that override these call them too, or the renderer is not drawn.
    void OnEnable() override;
    void OnDisable() override;

private:
    std::shared_ptr<Material>& OwnCopy(size_t slot);
    std::vector<std::shared_ptr<Material>> _materials;
    std::vector<bool> _owned;
    MaterialPropertyBlock _block;
    ChangeStamp _stamp;
};

/// Axis-aligned box around `local` after `matrix`.
Bounds TransformBounds(const Bounds& local, const Matrix4x4& matrix);

}  // namespace eng
