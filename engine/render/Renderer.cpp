/*
 * Keeps a renderer's material slots beside a flag per slot that tells whether the material there
 * is this renderer's own copy. Assigning shared materials clears flags, while asking for own
 * materials goes through OwnCopy, which fills unowned slots with copies. Each slot change made
 * here bumps the stamp behind drawVersion(). World bounds are worked out on request, and enabling
 * or disabling is passed on to RenderLists.
 */
#include "engine/render/Renderer.h"

#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"
#include "engine/render/RenderLists.h"

namespace eng {

void Renderer::SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials) {
    _materials = std::move(materials);
    _owned.assign(_materials.size(), false);
    _stamp.Bump();
}

// Only slot 0 is replaced; further slots keep their materials and their ownership flags.
void Renderer::SetSharedMaterial(std::shared_ptr<Material> material) {
    if (_materials.empty()) {
        _materials.push_back(std::move(material));
        _owned.push_back(false);
    } else {
        _materials[0] = std::move(material);
        _owned[0] = false;
    }
    _stamp.Bump();
}

// The slot must exist. One already owned is returned without a copy or a stamp bump, so repeated
// calls give the same material; a null slot gets a default material.
std::shared_ptr<Material>& Renderer::OwnCopy(size_t slot) {
    _owned.resize(_materials.size(), false);
    if (!_owned[slot]) {
        _materials[slot] = _materials[slot] ? _materials[slot]->Instantiate() : std::make_shared<Material>();
        _owned[slot] = true;
        _stamp.Bump();
    }
    return _materials[slot];
}

std::shared_ptr<Material> Renderer::material() {
    if (_materials.empty()) {
        _materials.push_back(nullptr);
        _owned.push_back(false);
        _stamp.Bump();
    }
    return OwnCopy(0);
}

// With no slots this returns an empty list, whereas material() adds a slot.
std::vector<std::shared_ptr<Material>> Renderer::materials() {
    for (size_t i = 0; i < _materials.size(); ++i)
        OwnCopy(i);
    return _materials;
}

int Renderer::SubmeshForMaterial(int index) const {
    // The max keeps the clamp range valid when there are no submeshes. With 2 submeshes, index 5
    // gives 1.
    int last = std::max(subMeshCount(), 1) - 1;
    return std::clamp(index, 0, last);
}

Bounds Renderer::bounds() const {
    return TransformBounds(localBounds(), transform().localToWorldMatrix());
}

Bounds TransformBounds(const Bounds& local, const Matrix4x4& m) {
    Vector3 center = Vector3(m * Vector4(local.center, 1.f));
    // Each world axis extent is the sum of the box's axes projected on it.
    Vector3 extents{0.f};
    // A quarter turn about z with extents (2, 1, 0) has columns (0, 1, 0) and (-1, 0, 0), so the
    // sum is (0, 2, 0) + (1, 0, 0) = (1, 2, 0).
    for (int col = 0; col < 3; ++col)
        extents += glm::abs(Vector3(m[col])) * local.extents[col];
    return {center, extents};
}

void Renderer::Reflect(FieldTable<Renderer>& f) {
    f.AddProperty<std::vector<std::shared_ptr<Material>>>("materials", &Renderer::sharedMaterials,
                                                          &Renderer::SetSharedMaterials, {})
        .Add("shadowCastingMode", &Renderer::shadowCastingMode, ShadowCastingMode::On)
        .Add("receiveShadows", &Renderer::receiveShadows, true);
}

void Renderer::OnEnable() {
    RenderLists::Enabled(*this, true);
}

void Renderer::OnDisable() {
    RenderLists::Enabled(*this, false);
}

}  // namespace eng
