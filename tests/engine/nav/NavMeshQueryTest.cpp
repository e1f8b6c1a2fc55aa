/*
 * Checks the queries of a built navigation mesh and the builder that makes one. The first group
 * shares a single mesh of two rooms split by a wall at x = 0 with a door around z = 0, plus an
 * island no path reaches, and asks it for nearest points, paths and straight-line casts. The
 * second group builds small sources of its own, so that one setting, area or defect at a time
 * decides the outcome. Most expectations are tolerances, because the built mesh only approximates
 * the boxes it comes from.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/nav/NavMeshBuilder.h"
#include "engine/nav/NavMeshData.h"
#include "tests/engine/nav/BoxLevel.h"
#include "tests/support/TestWorld.h"

namespace eng {
namespace {

using test::AppendBox;

// The mesh is built once for the whole suite and handed out by const reference, so the tests can
// run in any order without one changing what the next one queries.
class TwoRoomsTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        std::string error;
        s_mesh = NavMeshBuilder::Build(
            test::BoxLevelSource(test::LoadBoxLevel(test::FixturePath("nav/two_rooms.json"))),
            NavMeshBuildSettings{}, error);
        ASSERT_TRUE(s_mesh) << error;
    }
    // Frees the mesh when the suite ends; the static pointer would otherwise hold it until the
    // program exits.
    static void TearDownTestSuite() { s_mesh.reset(); }
    const NavMeshData& mesh() const { return *s_mesh; }
    static inline std::shared_ptr<NavMeshData> s_mesh;
};

// Where a path crosses the dividing wall's plane x = 0; NaN when it never does.
float CrossingZ(const NavMeshPath& path) {
    // The segment whose ends lie on different sides of x = 0 is interpolated to the plane. From
    // (-0.5, z = -0.4) to (0.5, z = 0) the fraction is 0.5 / 1, so the crossing is at z = -0.2. A
    // point exactly at x = 0 counts as east, and differing sides mean that b.x - a.x cannot be
    // zero.
    for (size_t i = 1; i < path.corners.size(); ++i) {
        Vector3 a = path.corners[i - 1], b = path.corners[i];
        if ((a.x < 0.f) != (b.x < 0.f)) return a.z + (b.z - a.z) * (0.f - a.x) / (b.x - a.x);
    }
    // Comparisons with NaN are false, so a caller's EXPECT_LT on the result also fails for a path
    // that never crosses.
    return std::numeric_limits<float>::quiet_NaN();
}

// Each case changes the point, the radius or the mask. A point 1 m above the floor is found with
// radius 2 but not with 0.5, and the point in the wall moves about 0.45 m, from x = -0.2 to -0.65,
// within its radius of 1. The last two points lie on the floor itself, so only the mask or the
// zero radius can reject them.
TEST_F(TwoRoomsTest, SamplePosition_FindsPointsWithinTheRadiusOnly) {
    struct Case {
        const char* what;
        Vector3 point;
        float maxDistance;
        int areaMask;
        bool found;
        Vector3 expected;
    } cases[] = {
        {"a metre above the floor, radius 2", {-5, 1, 0}, 2.f, NavMesh::AllAreas, true, {-5, 0, 0}},
        {"a metre above the floor, radius 0.5", {-5, 1, 0}, 0.5f, NavMesh::AllAreas, false, {}},
        {"in the gap before the island, radius 1", {12, 0, 0}, 1.f, NavMesh::AllAreas, false, {}},
        {"inside the dividing wall snaps to its nearer side",
         {-0.2f, 0, -3},
         1.f,
         NavMesh::AllAreas,
         true,
         {-0.65f, 0, -3}},
        {"an area mask without the walkable area", {-5, 0, 0}, 2.f, 1 << 3, false, {}},
        {"a zero radius", {-5, 0, 0}, 0.f, NavMesh::AllAreas, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        NavMeshHit hit;
        EXPECT_EQ(mesh().SamplePosition(c.point, hit, c.maxDistance, c.areaMask), c.found);
        // The flag in the hit has to agree with the return value, on failure too; the other fields
        // are checked only after a success.
        EXPECT_EQ(hit.hit, c.found);
        if (!c.found) continue;
        EXPECT_NEAR(hit.position.x, c.expected.x, 0.2f);
        EXPECT_NEAR(hit.position.y, c.expected.y, 0.1f);
        EXPECT_NEAR(hit.position.z, c.expected.z, 0.2f);
        // The distance is the full 3D one, height included: about 1 for the first case, although
        // the point lies straight above its result.
        EXPECT_NEAR(hit.distance, glm::distance(c.point, hit.position), 1e-4f);
        EXPECT_LE(hit.distance, c.maxDistance);
        EXPECT_EQ(hit.mask, 1 << NavMeshAreas::kWalkable);
    }
}

// Both ends are at z = -3, where the wall stands between them, so the path must bend north to the
// door and back. That takes at least four corners: the start, one on each side of the wall, and
// the end.
TEST_F(TwoRoomsTest, CalculatePath_GoesThroughTheDoorWithItsCorners) {
    NavMeshPath path;
    Vector3 from{-5, 0, -3}, to{5, 0, -3};
    ASSERT_TRUE(mesh().CalculatePath(from, to, NavMesh::AllAreas, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::PathComplete);
    ASSERT_GE(path.corners.size(), 4u);
    EXPECT_NEAR(glm::distance(path.corners.front(), from), 0.f, 0.1f);
    EXPECT_NEAR(glm::distance(path.corners.back(), to), 0.f, 0.1f);
    // The inner corners round the south jamb of the door, starting west of the wall and ending east of it.
    for (size_t i = 1; i + 1 < path.corners.size(); ++i) {
        // Inner corners stay within a metre of the wall plane and between z = -1 and 0, that is,
        // on the southern half of the opening, the side both ends lie on.
        EXPECT_LT(std::fabs(path.corners[i].x), 1.f) << i;
        EXPECT_GT(path.corners[i].z, -1.f) << i;
        EXPECT_LT(path.corners[i].z, 0.f) << i;
    }
    EXPECT_LT(path.corners[1].x, -0.5f);
    EXPECT_GT(path.corners[path.corners.size() - 2].x, 0.5f);
    EXPECT_LT(std::fabs(CrossingZ(path)), 1.f);
    // The detour has to be longer than the straight 10 m between the ends.
    EXPECT_GT(path.Length(), glm::distance(from, to));
}

// A partial path still makes CalculatePath return true, so callers must read the status to learn
// whether the target was reached. The path starts at z = 2 but ends near z = 0, level with the
// island target, at the floor's eastern edge.
TEST_F(TwoRoomsTest, CalculatePath_ToTheIslandIsPartialAndEndsAtTheNearestReachablePoint) {
    NavMeshPath path;
    ASSERT_TRUE(mesh().CalculatePath({-5, 0, 2}, {16, 0, 0}, NavMesh::AllAreas, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::PathPartial);
    ASSERT_GE(path.corners.size(), 2u);
    Vector3 end = path.corners.back();
    EXPECT_NEAR(end.x, 9.5f, 0.2f);
    EXPECT_NEAR(end.z, 0.f, 0.2f);
    EXPECT_LT(std::fabs(CrossingZ(path)), 1.f);
}

TEST_F(TwoRoomsTest, CalculatePath_IsInvalidWhenAnEndIsOffTheMesh) {
    struct Case {
        const char* what;
        Vector3 from, to;
        int areaMask;
    } cases[] = {
        {"target far from any floor", {-5, 0, 0}, {50, 0, 50}, NavMesh::AllAreas},
        {"source far from any floor", {-5, 20, 0}, {5, 0, 0}, NavMesh::AllAreas},
        {"no area allowed", {-5, 0, 0}, {5, 0, 0}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        NavMeshPath path;
        // A leftover corner is put in first, so the empty list below proves that a failed call
        // clears the caller's path.
        path.corners.push_back({1, 2, 3});
        EXPECT_FALSE(mesh().CalculatePath(c.from, c.to, c.areaMask, path));
        EXPECT_EQ(path.status, NavMeshPathStatus::PathInvalid);
        EXPECT_TRUE(path.corners.empty());
    }
}

// Raycast returns true when something stops the line and false when it is clear. At z = -3 the
// wall stops it after about 4.4 m, from x = -5 to -0.6, with a normal pointing back west at the
// start; at z = 0 it runs through the door.
TEST_F(TwoRoomsTest, Raycast_StopsAtTheWallAndPassesThroughTheDoor) {
    NavMeshHit hit;
    EXPECT_TRUE(mesh().Raycast({-5, 0, -3}, {5, 0, -3}, hit, NavMesh::AllAreas));
    EXPECT_TRUE(hit.hit);
    EXPECT_NEAR(hit.position.x, -0.6f, 0.15f);
    EXPECT_NEAR(hit.position.z, -3.f, 1e-3f);
    EXPECT_NEAR(hit.normal.x, -1.f, 1e-3f);
    EXPECT_NEAR(hit.distance, glm::distance(Vector3{-5, 0, -3}, hit.position), 1e-3f);

    EXPECT_FALSE(mesh().Raycast({-5, 0, 0}, {5, 0, 0}, hit, NavMesh::AllAreas));
    EXPECT_FALSE(hit.hit);
    // On a clear line the hit still carries a position, the target's.
    EXPECT_NEAR(glm::distance(hit.position, Vector3{5, 0, 0}), 0.f, 0.1f);

    // Starting off the mesh is not a clear line.
    EXPECT_TRUE(mesh().Raycast({50, 0, 50}, {5, 0, 0}, hit, NavMesh::AllAreas));
    // The hit stays at the start with distance 0, so the position is usable even though nothing
    // was travelled.
    EXPECT_EQ(hit.position, (Vector3{50, 0, 50}));
    EXPECT_EQ(hit.distance, 0.f);
}

// A lower floor at y = 0 (x < 0) and a platform beyond it (x > ramp), joined by a step or a ramp.
NavMeshBuildSource StepOrRamp(float stepHeight, float rampDegrees) {
    NavMeshBuildSource src;
    AppendBox(src, {-3, -0.1f, 0}, {6, 0.2f, 4});
    // A positive angle selects the ramp and leaves stepHeight unused. The ramp is 2 m long
    // horizontally, so 30 degrees rise to about 1.15 m and 40 degrees to about 1.68 m.
    float run = rampDegrees > 0.f ? 2.f : 0.f;
    float top = rampDegrees > 0.f ? run * std::tan(rampDegrees * Mathf::Deg2Rad) : stepHeight;
    // The corners are wound so that the normals point up: for the first triangle, (0, 0, 4) x
    // (run, top, 4) has y = 4 * run.
    if (run > 0.f) src.Append({{0, 0, -2}, {0, 0, 2}, {run, top, 2}, {run, top, -2}}, {0, 1, 2, 0, 2, 3}, 0);
    // The box is 6 m long and centred 3 m past the run, so its near edge meets the ramp's end, or
    // the lower floor at x = 0 when there is a step. Its upper face lies at y = top.
    AppendBox(src, {run + 3, top - 0.1f, 0}, {6, 0.2f, 4});
    return src;
}

TEST(NavMeshBuilderTest, ClimbAndSlopeSettingsDecideWhatConnects) {
    struct Case {
        const char* what;
        float step, ramp, climb, slope;
        NavMeshPathStatus expected;
    } cases[] = {
        {"step below the climb", 0.3f, 0, 0.4f, 45, NavMeshPathStatus::PathComplete},
        {"step above the climb", 0.6f, 0, 0.4f, 45, NavMeshPathStatus::PathPartial},
        {"same step, higher climb", 0.6f, 0, 0.7f, 45, NavMeshPathStatus::PathComplete},
        {"ramp below the slope", 0, 30, 0.4f, 45, NavMeshPathStatus::PathComplete},
        {"ramp above the slope", 0, 40, 0.4f, 35, NavMeshPathStatus::PathPartial},
        {"same ramp, steeper slope allowed", 0, 40, 0.4f, 45, NavMeshPathStatus::PathComplete},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        NavMeshBuildSettings settings;
        settings.agentClimb = c.climb;
        settings.agentSlope = c.slope;
        std::string error;
        auto mesh = NavMeshBuilder::Build(StepOrRamp(c.step, c.ramp), settings, error);
        ASSERT_TRUE(mesh) << error;
        // Repeats the height and layout of StepOrRamp to aim at the middle of the platform: x = 2
        // + 3 = 5 behind a ramp, x = 3 behind a step. The two must change together.
        float top = c.ramp > 0 ? 2.f * std::tan(c.ramp * Mathf::Deg2Rad) : c.step;
        float far = c.ramp > 0 ? 5.f : 3.f;
        NavMeshPath path;
        ASSERT_TRUE(mesh->CalculatePath({-3, 0, 0}, {far, top, 0}, NavMesh::AllAreas, path));
        EXPECT_EQ(path.status, c.expected);
    }
}

TEST(NavMeshBuilderTest, NotWalkableAreaBlocksButIsNeverWalkedOn) {
    // A crate on the floor: as walkable geometry its top is a second level; as not walkable it is only an
    // obstacle.
    for (int area : {NavMeshAreas::kWalkable, NavMeshAreas::kNotWalkable}) {
        SCOPED_TRACE(area);
        NavMeshBuildSource src;
        AppendBox(src, {0, -0.1f, 0}, {10, 0.2f, 10});
        AppendBox(src, {0, 0.5f, 0}, {3, 1, 3}, area);
        std::string error;
        auto mesh = NavMeshBuilder::Build(src, NavMeshBuildSettings{}, error);
        ASSERT_TRUE(mesh) << error;
        NavMeshHit hit;
        // The crate's top is at y = 1, so a radius of 0.3 around y = 1.1 reaches it but not the
        // floor 1.1 m below.
        bool onTop = mesh->SamplePosition({0, 1.1f, 0}, hit, 0.3f, NavMesh::AllAreas);
        EXPECT_EQ(onTop, area == NavMeshAreas::kWalkable);
        // The crate covers 1.5 m each way from the centre, so open floor is out of reach of the
        // 0.3 m radius, whichever area the crate has.
        EXPECT_FALSE(mesh->SamplePosition({0, 0, 0}, hit, 0.3f, NavMesh::AllAreas)) << "under the crate";
    }
}

TEST(NavMeshBuilderTest, RejectsBadInputWithAReason) {
    NavMeshBuildSource floor;
    AppendBox(floor, {0, -0.1f, 0}, {10, 0.2f, 10});
    NavMeshBuildSource wallOnly;
    wallOnly.Append({{0, 0, 0}, {0, 3, 0}, {0, 3, 4}}, {0, 1, 2}, 0);
    // Works on a copy of the good floor, so each case carries just its own defect.
    auto with = [&](auto change) {
        NavMeshBuildSource s = floor;
        change(s);
        return s;
    };
    NavMeshBuildSettings noRadius;
    noRadius.agentRadius = 0.f;
    struct Case {
        const char* what;
        NavMeshBuildSource source;
        NavMeshBuildSettings settings;
        const char* error;
    } cases[] = {
        {"empty", NavMeshBuildSource{}, {}, "no geometry"},
        {"ragged indices", with([](auto& s) { s.indices.pop_back(); }), {}, "whole number"},
        {"index out of range", with([](auto& s) { s.indices[4] = 99; }), {}, "outside the"},
        {"negative index", with([](auto& s) { s.indices[4] = -1; }), {}, "outside the"},
        {"not finite", with([](auto& s) { s.vertices[2].y = NAN; }), {}, "not finite"},
        {"area out of range", with([](auto& s) { s.areas[0] = 16; }), {}, "area 16"},
        {"areas missing", with([](auto& s) { s.areas.pop_back(); }), {}, "areas for"},
        {"zero radius", floor, noRadius, "bad agent settings"},
        {"only a wall", wallOnly, {}, "nothing is walkable"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string error;
        EXPECT_FALSE(NavMeshBuilder::Build(c.source, c.settings, error));
        // Only a fragment of the message is matched, so the wording around it may change, but
        // these fragments must stay.
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
}

}  // namespace
}  // namespace eng
