/*
 * Checks that round primitives are swapped for coarser meshes as they get smaller on screen, and
 * that other meshes pass through unchanged. The screen size in pixels picks a detail level, where
 * a higher number means fewer triangles, and the level picks the mesh. The tests compare pointers
 * as well as shapes, because the shared meshes are meant to be reused.
 */
#include <gtest/gtest.h>

#include <cmath>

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
    for (PrimitiveType type : {PrimitiveType::Sphere, PrimitiveType::Capsule, PrimitiveType::Cylinder}) {
        SCOPED_TRACE(static_cast<int>(type));
        auto full = Mesh::Primitive(type);
        EXPECT_TRUE(HasDetailLevels(full.get()));
        EXPECT_EQ(MeshForScreenSize(full, 1000.f), full);
        size_t previous = Triangles(*full);
        // Each size must fall on a coarser level than the one before, so these values and the
        // level thresholds have to change together.
        for (float pixels : {150.f, 60.f, 5.f}) {
            auto m = MeshForScreenSize(full, pixels);
            EXPECT_LT(Triangles(*m), previous) << pixels << " px";
            previous = Triangles(*m);
            EXPECT_NEAR(m->bounds().size().x, full->bounds().size().x, 1e-4f);
            EXPECT_NEAR(m->bounds().size().y, full->bounds().size().y, 1e-4f);
            // Asking again returns the same pointer, so a level is not rebuilt for each draw.
            EXPECT_EQ(MeshForScreenSize(full, pixels), m) << "built once";
        }
    }
}

TEST(MeshLod, OtherMeshesAreDrawnAsTheyAre) {
    // This sphere has the same shape as the shared one but is a separate mesh. Levels belong to
    // the shared primitives, not to the shape, so it stays as it is.
    auto own = Mesh::CreatePrimitive(PrimitiveType::Sphere);
    // A null mesh is valid input: it has no levels and comes back as null.
    const std::shared_ptr<const Mesh> cases[] = {Mesh::Primitive(PrimitiveType::Cube), own, nullptr};
    for (const auto& mesh : cases) {
        EXPECT_FALSE(HasDetailLevels(mesh.get()));
        EXPECT_EQ(MeshForScreenSize(mesh, 5.f), mesh);
    }
}

// A coarser copy is drawn in the same place: every vertex on the primitive's own surface, and no triangle
// that covers nothing (a pole's collapsed ones).
TEST(MeshLod, CoarserCopiesStayOnTheSurfaceWithoutEmptyTriangles) {
    struct Case {
        PrimitiveType type;
        // Distance of a surface point from the primitive's axis segment (from y = -half to +half).
        float half, radius;
        // Has flat ends at y = -half and +half, whose vertices may lie anywhere within the radius.
        bool capped;
    };
    const Case cases[] = {{PrimitiveType::Sphere, 0.f, 0.5f, false},
                          {PrimitiveType::Capsule, 0.5f, 0.5f, false},
                          {PrimitiveType::Cylinder, 1.f, 0.5f, true}};
    for (const Case& c : cases)
        for (int level = 1; level < kPrimitiveDetailLevels; ++level) {
            SCOPED_TRACE(::testing::Message() << static_cast<int>(c.type) << " level " << level);
            auto m = PrimitiveAtDetail(c.type, level);
            for (Vector3 v : m->vertices) {
                float radial = std::hypot(v.x, v.z);
                if (c.capped && std::fabs(std::fabs(v.y) - c.half) < 1e-5f) {
                    EXPECT_LE(radial, c.radius + 1e-5f);
                    continue;
                }
                // How far the vertex lies beyond the end of the axis segment. The top of the
                // capsule, y = 1 on the axis, gives 1 - 0.5 = 0.5 and radial 0, so its distance is
                // 0.5, the radius. On a cylinder's side this is 0 and radial alone must match.
                float along = std::max(std::fabs(v.y) - c.half, 0.f);
                EXPECT_NEAR(std::hypot(radial, along), c.radius, 1e-4f) << v.x << " " << v.y << " " << v.z;
            }
            const auto& tri = m->triangles();
            for (size_t i = 0; i + 2 < tri.size(); i += 3) {
                Vector3 a = m->vertices[static_cast<size_t>(tri[i])],
                        b = m->vertices[static_cast<size_t>(tri[i + 1])],
                        d = m->vertices[static_cast<size_t>(tri[i + 2])];
                // The cross product's length is twice the triangle's area, so two corners at the
                // same place give 0.
                EXPECT_GT(glm::length(glm::cross(b - a, d - a)), 1e-6f) << "triangle " << i / 3;
            }
        }
}

TEST(MeshLod, LodBiasKeepsDetailFurtherAway) {
    int plain = DetailLevelFor(50.f);
    // Quality settings are global and these tests have no fixture to restore them, hence the Reset
    // below. The check needs 50 px to sit above level 0 at the default bias, or there would be no
    // finer level to move to.
    QualitySettings::SetLodBias(10.f);
    EXPECT_LT(DetailLevelFor(50.f), plain);
    QualitySettings::Reset();
    EXPECT_EQ(DetailLevelFor(50.f), plain);
}

}  // namespace
}  // namespace eng::test
