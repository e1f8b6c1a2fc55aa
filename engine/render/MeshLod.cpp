/*
 * Picks a coarser version of the shared sphere, capsule or cylinder when it looks small on screen.
 * LodCamera gives the viewpoint, ScreenPixels turns bounds into a height in pixels, and
 * MeshForScreenSize maps that height to a level through DetailLevelFor. Other meshes come back
 * unchanged.
 */
#include "engine/render/MeshLod.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "engine/core/PrimitiveDetail.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/QualitySettings.h"

namespace eng {

namespace {
// Smallest screen height, in pixels, for each level from full detail down.
constexpr float kLevelPixels[kPrimitiveDetailLevels] = {240.f, 96.f, 40.f, 0.f};
}  // namespace

const Camera* LodCamera() {
    if (const Camera* main = Camera::main()) return main;
    auto all = Camera::allCameras();
    return all.empty() ? nullptr : all.front();
}

float ScreenPixels(const Camera& camera, const Bounds& bounds) {
    float size = 2.f * glm::length(bounds.extents);
    // The floor keeps the division below finite when the camera sits at the centre of the bounds.
    float distance = std::max(glm::length(bounds.center - camera.transform().position()), 1e-3f);
    float halfView = std::tan(camera.fieldOfView * 0.5f * Mathf::Deg2Rad);
    // The view is 2 * distance * halfView tall at that distance: size 1 at distance 10 with a 90
    // degree field of view fills 1/20 of it, or 54 of 1080 pixels.
    return size / (2.f * distance * halfView) * static_cast<float>(camera.pixelHeight());
}

int DetailLevelFor(float pixels) {
    // With a bias of 2, 50 pixels count as 100 and give level 1 instead of 2.
    pixels *= QualitySettings::lodBias();
    for (int level = 0; level < kPrimitiveDetailLevels; ++level)
        if (pixels >= kLevelPixels[level]) return level;
    // Reached only for negative or NaN sizes, since the last threshold is 0.
    return kPrimitiveDetailLevels - 1;
}

bool HasDetailLevels(const Mesh* mesh) {
    // The shared primitives live as long as the program, so their addresses can be kept.
    static const Mesh* const kLevelled[] = {Mesh::Primitive(PrimitiveType::Sphere).get(),
                                            Mesh::Primitive(PrimitiveType::Capsule).get(),
                                            Mesh::Primitive(PrimitiveType::Cylinder).get()};
    return mesh && std::find(std::begin(kLevelled), std::end(kLevelled), mesh) != std::end(kLevelled);
}

std::shared_ptr<const Mesh> MeshForScreenSize(const std::shared_ptr<const Mesh>& mesh, float pixels) {
    for (PrimitiveType type : {PrimitiveType::Sphere, PrimitiveType::Capsule, PrimitiveType::Cylinder})
        if (mesh == Mesh::Primitive(type)) return PrimitiveAtDetail(type, DetailLevelFor(pixels));
    return mesh;
}

}  // namespace eng
