#include "engine/render/MeshRenderer.h"

#include "engine/core/SceneObject.h"
#include "engine/render/MeshFilter.h"

namespace eng {

int MeshRenderer::subMeshCount() const {
    auto* filter = gameObject().GetComponent<MeshFilter>();
    auto mesh = filter ? filter->sharedMesh() : nullptr;
    return mesh ? mesh->subMeshCount() : 0;
}

Bounds MeshRenderer::localBounds() const {
    auto* filter = gameObject().GetComponent<MeshFilter>();
    auto mesh = filter ? filter->sharedMesh() : nullptr;
    return mesh ? mesh->bounds() : Bounds{};
}

}  // namespace eng
