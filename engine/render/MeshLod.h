#pragma once

#include <memory>

#include "engine/core/Math.h"
#include "engine/core/Mesh.h"

namespace eng {

class Camera;

/// The camera level of detail is judged from: the main camera, else the first enabled one; null if none.
const Camera* LodCamera();
/// How many pixels tall `bounds` stand on `camera`'s screen.
float ScreenPixels(const Camera& camera, const Bounds& bounds);
/// The level of detail for something `pixels` tall, with QualitySettings::lodBias applied: 0 is full.
int DetailLevelFor(float pixels);
/// Whether `mesh` is a shared sphere, capsule or cylinder, which have coarser levels to draw far away.
bool HasDetailLevels(const Mesh* mesh);
/// What to draw for `mesh` at `pixels` tall: a coarser shared sphere, capsule or cylinder, or `mesh` itself.
std::shared_ptr<const Mesh> MeshForScreenSize(const std::shared_ptr<const Mesh>& mesh, float pixels);

}  // namespace eng
