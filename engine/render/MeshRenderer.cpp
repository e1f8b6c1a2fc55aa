#include "engine/render/MeshRenderer.h"

#include "engine/core/SceneObject.h"
#include "engine/core/StructureVersion.h"
#include "engine/render/MeshFilter.h"

namespace eng {

MeshFilter* MeshRenderer::filter() const {
    // Asked of every renderer every frame; a component cast per call was the renderer's largest cost.
    if (uint64_t now = StructureVersion::Current(); _filterStamp != now) {
        _filter = gameObject().GetComponent<MeshFilter>();
        _filterStamp = now;
    }
    return _filter;
}

int MeshRenderer::subMeshCount() const {
    auto* f = filter();
    auto mesh = f ? f->sharedMesh() : nullptr;
    return mesh ? mesh->subMeshCount() : 0;
}

Bounds MeshRenderer::localBounds() const {
    auto* f = filter();
    auto mesh = f ? f->sharedMesh() : nullptr;
    return mesh ? mesh->bounds() : Bounds{};
}

}  // namespace eng
