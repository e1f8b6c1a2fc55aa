#include <gtest/gtest.h>

#include "engine/core/PrimitiveDetail.h"
#include "engine/render/MeshLod.h"
#include "engine/render/QualitySettings.h"

namespace eng::test {
namespace {

size_t Triangles(const Mesh& m) {
    return m.triangles().size() / 3;
}

// Coarser copies must keep the primitive's size, or a far sphere would shrink or grow as it changes level.
TEST(MeshLod, RoundPrimitivesCoarsenWithScreenSizeAndKeepTheirSize) {
    for (PrimitiveType type : {PrimitiveType::Sphere, PrimitiveType::Capsule}) {
        SCOPED_TRACE(static_cast<int>(type));
        auto full = Mesh::Primitive(type);
        EXPECT_EQ(MeshForScreenSize(full, 1000.f), full);
        size_t previous = Triangles(*full);
        for (float pixels : {150.f, 60.f, 5.f}) {
            auto m = MeshForScreenSize(full, pixels);
            EXPECT_LT(Triangles(*m), previous) << pixels << " px";
            previous = Triangles(*m);
            EXPECT_NEAR(m->bounds().size().x, full->bounds().size().x, 1e-4f);
            EXPECT_NEAR(m->bounds().size().y, full->bounds().size().y, 1e-4f);
            EXPECT_EQ(MeshForScreenSize(full, pixels), m) << "built once";
        }
    }
}

TEST(MeshLod, OtherMeshesAreDrawnAsTheyAre) {
    auto own = Mesh::CreatePrimitive(PrimitiveType::Sphere);
    const std::shared_ptr<const Mesh> cases[] = {Mesh::Primitive(PrimitiveType::Cube),
                                                 Mesh::Primitive(PrimitiveType::Cylinder), own, nullptr};
    for (const auto& mesh : cases)
        EXPECT_EQ(MeshForScreenSize(mesh, 5.f), mesh);
}

TEST(MeshLod, LodBiasKeepsDetailFurtherAway) {
    int plain = DetailLevelFor(50.f);
    QualitySettings::SetLodBias(10.f);
    EXPECT_LT(DetailLevelFor(50.f), plain);
    QualitySettings::Reset();
    EXPECT_EQ(DetailLevelFor(50.f), plain);
}

}  // namespace
}  // namespace eng::test
