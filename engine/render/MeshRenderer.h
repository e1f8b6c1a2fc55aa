#pragma once

#include "engine/render/Renderer.h"

namespace eng {

/// Draws the mesh of the object's MeshFilter with its materials.
class MeshRenderer : public Renderer {
public:
    int subMeshCount() const override;
    Bounds localBounds() const override;
};

}  // namespace eng
