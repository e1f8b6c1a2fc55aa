#pragma once

#include <cstdint>

#include "engine/render/Renderer.h"

namespace eng {

class MeshFilter;

/// Draws the mesh of the object's MeshFilter with its materials.
class MeshRenderer : public Renderer {
public:
    int subMeshCount() const override;
    Bounds localBounds() const override;
    /// The object's MeshFilter (null if none), looked for again only after the scene's structure changes.
    MeshFilter* filter() const;

private:
    mutable MeshFilter* _filter = nullptr;
    mutable uint64_t _filterStamp = 0;
};

}  // namespace eng
