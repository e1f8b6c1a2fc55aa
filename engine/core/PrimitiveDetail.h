#pragma once

#include <memory>

#include "engine/core/Mesh.h"

namespace eng {

/// Levels of detail of the round primitives (sphere, capsule, cylinder): 0 is the shared primitive itself,
/// each level after it coarser.
constexpr int kPrimitiveDetailLevels = 4;

/// The sphere, capsule or cylinder primitive built with fewer rings and segments at `level` (1 to
/// kPrimitiveDetailLevels - 1), same size and orientation, without the triangles a pole collapses, built
/// once; other types and level 0 give the shared primitive.
std::shared_ptr<const Mesh> PrimitiveAtDetail(PrimitiveType type, int level);

}  // namespace eng
