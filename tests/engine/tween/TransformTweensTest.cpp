/*
 * Checks the transform tweens for moves, turns, scales, punches, shakes, jumps and paths by
 * stepping a child object and reading its transform at chosen frames. The child sits under a
 * parent at x = 10, so mixing up world and local space gives a wrong number. Tests that look at a
 * tween midway use linear easing, which makes the expected value a plain fraction of the way. Some
 * tests shorten the frame so that a peak falls on a frame or isn't missed between two.
 */
#include "engine/time/tween/TransformTweens.h"

#include <gtest/gtest.h>

#include <functional>

#include "tests/support/TestWorld.h"

namespace eng {
namespace {

void ExpectNear(Vector3 a, Vector3 b, float tol, const char* what) {
    EXPECT_NEAR(a.x, b.x, tol) << what;
    EXPECT_NEAR(a.y, b.y, tol) << what;
    EXPECT_NEAR(a.z, b.z, tol) << what;
}

class TransformTweensTest : public ::testing::Test {
protected:
    TransformTweensTest() {
        tw.frameSeconds = 0.25f;
        parent = &tw.world().CreateObject("Parent")->transform();
        parent->SetPosition({10, 0, 0});
        t = &tw.world().CreateObject("Child", parent)->transform();
    }
    test::TestWorld tw;
    Transform* parent = nullptr;
    Transform* t = nullptr;
};

TEST_F(TransformTweensTest, MovesReachTheirTargetsInTheirOwnSpace) {
    struct Case {
        const char* name;
        std::function<TweenHandle(Transform&)> start;
        Vector3 world;
    };
    // The child starts each case at world (10, 0, 0). A one-axis move leaves the other coordinates
    // alone, so local x = -4 ends at world x = 6, and a relative move adds to the start.
    const Case cases[] = {
        {"world",
         [](Transform& x) {
             return DOMove(x, {1, 2, 3}, 1.f);
         },
         {1, 2, 3}},
        {"local",
         [](Transform& x) {
             return DOLocalMove(x, {1, 2, 3}, 1.f);
         },
         {11, 2, 3}},
        {"world y only", [](Transform& x) { return DOMoveY(x, 5.f, 1.f); }, {10, 5, 0}},
        {"local x only", [](Transform& x) { return DOLocalMoveX(x, -4.f, 1.f); }, {6, 0, 0}},
        {"world by",
         [](Transform& x) {
             return DOMove(x, {0, 0, 2}, 1.f).SetRelative();
         },
         {10, 0, 2}},
    };
    for (const auto& c : cases) {
        t->SetLocalPosition({0, 0, 0});
        c.start(*t);
        EXPECT_EQ(t->position(), (Vector3{10, 0, 0})) << c.name << ": nothing moves before the next update";
        // Five frames are 1.25 s, one frame past the end of the 1 s tween.
        tw.Step(5);
        ExpectNear(t->position(), c.world, 1e-4f, c.name);
    }
}

TEST_F(TransformTweensTest, AxisMovesOfDifferentAxesRunTogether) {
    // Both tweens drive the same position at once. If either wrote back a whole vector remembered
    // from its start, it would undo the other's axis.
    DOLocalMoveX(*t, 2.f, 1.f);
    DOLocalMoveY(*t, 3.f, 1.f);
    tw.Step(4);
    ExpectNear(t->localPosition(), {2, 3, 0}, 1e-5f, "both axes");
}

TEST_F(TransformTweensTest, RotateModesTakeTheirOwnWay) {
    struct Case {
        const char* name;
        RotateMode mode;
        Vector3 euler;
        float yawAtQuarter, yawAtEnd;  // eulerAngles().y in [0, 360)
    };
    // Fast goes from 0 to 270 by way of -90, so a quarter is -22.5, or 337.5. FastBeyond360 keeps
    // the full 720 and is at 180. The add modes keep their full angle too: 450 / 4 = 112.5, ending
    // at 450 - 360 = 90, and -360 / 4 = -90, or 270.
    const Case cases[] = {
        {"shortest way to 270 goes back 90", RotateMode::Fast, {0, 270, 0}, 337.5f, 270.f},
        {"beyond 360 turns twice", RotateMode::FastBeyond360, {0, 720, 0}, 180.f, 0.f},
        {"local add keeps going", RotateMode::LocalAxisAdd, {0, 450, 0}, 112.5f, 90.f},
        {"world add keeps going", RotateMode::WorldAxisAdd, {0, -360, 0}, 270.f, 0.f},
    };
    for (const auto& c : cases) {
        // The add modes build on the current rotation, so each case needs the same start.
        t->SetRotation(QuaternionIdentity());
        DORotate(*t, c.euler, 1.f, c.mode).SetEase(Ease::Linear);
        tw.Step(1);
        // Compares through the wrap-around, so 359.999 counts as close to 0.
        EXPECT_NEAR(Mathf::DeltaAngle(t->eulerAngles().y, c.yawAtQuarter), 0.f, 1e-2f) << c.name;
        tw.Step(3);
        EXPECT_NEAR(Mathf::DeltaAngle(t->eulerAngles().y, c.yawAtEnd), 0.f, 1e-2f) << c.name;
    }
}

TEST_F(TransformTweensTest, LocalRotateAndLookAt) {
    // With the parent turned, a rotation applied in world space would miss the expected local one.
    parent->SetRotation(Euler(0, 90, 0));
    DOLocalRotate(*t, {30, 0, 0}, 1.f);
    tw.Step(4);
    EXPECT_LT(Angle(t->localRotation(), Euler(30, 0, 0)), 1e-2f);

    parent->SetRotation(QuaternionIdentity());
    // The child is at (10, 0, 0), so this point lies straight along negative z.
    DOLookAt(*t, {10, 0, -5}, 1.f);
    tw.Step(4);
    ExpectNear(t->forward(), {0, 0, -1}, 1e-4f, "faces the point");
}

TEST_F(TransformTweensTest, ScaleToAndBy) {
    DOScale(*t, 3.f, 1.f);
    tw.Step(4);
    EXPECT_EQ(t->localScale(), Vector3{3.f});
    // Relative scaling adds and doesn't multiply: 3 + 0.5 = 3.5 on x, while y and z stay at 3.
    DOScale(*t, Vector3{0.5f, 0, 0}, 1.f).SetRelative();
    tw.Step(4);
    ExpectNear(t->localScale(), {3.5f, 3, 3}, 1e-5f, "scaled by");
}

// Samples a shape every frame; the shapes are judged by their extremes and their end.
struct Trace {
    // The bounds start inside out, so the first sample replaces both.
    Vector3 min{1e9f}, max{-1e9f};
    void Add(Vector3 v) {
        min = glm::min(min, v);
        max = glm::max(max, v);
    }
};

TEST_F(TransformTweensTest, PunchesSwingOutAndComeBackToTheStart) {
    // Short frames sample the swings finely enough to catch their peaks.
    tw.frameSeconds = 1.f / 100.f;
    t->SetLocalPosition({1, 1, 1});
    struct Case {
        float elasticity;
        float minX;  // how far it swings back past the start
    };
    // Full elasticity must swing back past the start by more than 0.7, while zero elasticity must
    // stay on the punched side. Either way the outward peak lies between 1.5 and the punch's own
    // length of 2.
    for (const Case c : {Case{1.f, -0.7f}, Case{0.f, 0.f}}) {
        DOPunchPosition(*t, {2, 0, 0}, 1.f, 5, c.elasticity).SetEase(Ease::Linear);
        Trace trace;
        for (int i = 0; i < 100; ++i) {
            tw.Step(1);
            trace.Add(t->localPosition() - Vector3{1, 1, 1});
        }
        ExpectNear(t->localPosition(), {1, 1, 1}, 1e-5f, "back at the start");
        EXPECT_GT(trace.max.x, 1.5f);
        EXPECT_LE(trace.max.x, 2.f);
        if (c.elasticity == 0.f)
            EXPECT_GE(trace.min.x, -1e-5f);
        else
            EXPECT_LT(trace.min.x, c.minX);
        // The punch has no y part, so y must not change at all, not even by rounding.
        EXPECT_EQ(trace.max.y, 0.f);
    }

    DOPunchScale(*t, {1, 1, 1}, 0.5f);
    DOPunchRotation(*t, {0, 0, 30}, 0.5f);
    // Sixty frames of 0.01 s outlast both 0.5 s punches.
    tw.Step(60);
    EXPECT_EQ(t->localScale(), Vector3{1.f});
    EXPECT_LT(Angle(t->localRotation(), QuaternionIdentity()), 1e-3f);
}

TEST_F(TransformTweensTest, ShakesStayWithinStrengthAndEndAtTheStart) {
    tw.frameSeconds = 1.f / 100.f;
    t->SetLocalPosition({0, 2, 0});
    // Strength is given per axis: x may stray up to 1 from the start, and y has none and must stay
    // exactly still.
    DOShakePosition(*t, 1.f, Vector3{1, 0, 0.5f}, 10, 90.f).SetEase(Ease::Linear);
    Trace trace;
    for (int i = 0; i < 100; ++i) {
        tw.Step(1);
        trace.Add(t->localPosition() - Vector3{0, 2, 0});
    }
    ExpectNear(t->localPosition(), {0, 2, 0}, 1e-5f, "back at the start");
    EXPECT_LE(trace.max.x, 1.f + 1e-5f);
    EXPECT_GE(trace.min.x, -1.f - 1e-5f);
    EXPECT_LE(glm::abs(trace.max.z), 0.5f + 1e-5f);
    EXPECT_EQ(trace.max.y, 0.f);
    EXPECT_GT(trace.max.x - trace.min.x, 0.5f) << "it does shake";

    // A one-axis rotation shake swings fully about that axis, both ways.
    DOShakeRotation(*t, 1.f, Vector3{0, 0, 10}, 10, 90.f, false).SetEase(Ease::Linear);
    float lo = 0.f, hi = 0.f;
    for (int i = 0; i < 100; ++i) {
        tw.Step(1);
        // Euler angles are in 0..360, so a swing to the other side reads as 350. DeltaAngle turns
        // that into -10, which lo can track.
        float roll = Mathf::DeltaAngle(0.f, t->localEulerAngles().z);
        lo = std::min(lo, roll);
        hi = std::max(hi, roll);
        EXPECT_NEAR(Mathf::DeltaAngle(0.f, t->localEulerAngles().x), 0.f, 1e-3f);
    }
    EXPECT_NEAR(hi, 10.f, 0.5f);
    EXPECT_NEAR(lo, -10.f, 0.5f);
    EXPECT_LT(Angle(t->localRotation(), QuaternionIdentity()), 1e-3f);

    DOShakeScale(*t, 0.5f, Vector3{0.2f});
    tw.Step(60);
    ExpectNear(t->localScale(), Vector3{1.f}, 1e-5f, "scale back");
}

TEST_F(TransformTweensTest, JumpHopsToItsTarget) {
    // Two hops in 1 s take four of these frames each, so the tops and the landings fall exactly on
    // a frame.
    tw.frameSeconds = 1.f / 8.f;
    t->SetPosition({0, 0, 0});
    // After two frames a quarter of the way is done: x = 1, with y at the full height of 2. After
    // four, x = 2 and y is back at 0.
    DOJump(*t, {4, 0, 0}, 2.f, 2, 1.f).SetEase(Ease::Linear);
    tw.Step(2);  // the top of the first hop
    ExpectNear(t->position(), {1, 2, 0}, 1e-4f, "first top");
    tw.Step(2);  // between hops
    ExpectNear(t->position(), {2, 0, 0}, 1e-4f, "between hops");
    tw.Step(4);
    ExpectNear(t->position(), {4, 0, 0}, 1e-5f, "landed");
}

TEST_F(TransformTweensTest, LocalJumpHopsInItsParentsSpace) {
    tw.frameSeconds = 1.f / 8.f;
    parent->SetPosition({10, 0, 0});
    // The scale tells the spaces apart: a height of 1 taken in world units would show as 0.5
    // locally.
    parent->SetLocalScale(Vector3{2.f});
    t->SetLocalPosition({2, 0, 0});
    DOLocalJump(*t, {0, 0, 0}, 1.f, 1, 1.f).SetEase(Ease::Linear);
    tw.Step(4);  // the top of the hop
    ExpectNear(t->localPosition(), {1, 1, 0}, 1e-4f, "top, in local units");
    tw.Step(4);
    ExpectNear(t->localPosition(), {0, 0, 0}, 1e-5f, "landed on the parent's origin");
    ExpectNear(t->position(), {10, 0, 0}, 1e-5f, "landed in the world");
}

TEST_F(TransformTweensTest, PathsFollowTheirWaypoints) {
    struct Case {
        const char* name;
        PathOptions options;
        // The path is 4 m long, so at constant speed half the time covers 2 m: the 1 m first
        // segment and 1 m of the second. With even segments, each segment gets half the time and
        // the halfway point is the waypoint itself.
        Vector3 atHalf;
    };
    // From (0,0,0) through (1,0,0) to (1,0,3): 4 m long, two segments.
    const Case cases[] = {
        {"linear, constant speed", {PathType::Linear, true}, {1, 0, 1}},
        {"linear, even segments", {PathType::Linear, false}, {1, 0, 0}},
        {"smooth, even segments", {PathType::CatmullRom, false}, {1, 0, 0}},
    };
    for (const auto& c : cases) {
        t->SetPosition({0, 0, 0});
        DOPath(*t, {{1, 0, 0}, {1, 0, 3}}, 1.f, c.options).SetEase(Ease::Linear);
        tw.Step(2);
        ExpectNear(t->position(), c.atHalf, 2e-3f, c.name);
        tw.Step(2);
        ExpectNear(t->position(), {1, 0, 3}, 1e-4f, c.name);
    }

    // The smooth path bends: a quarter in, it has left the straight line of the first segment.
    t->SetPosition({0, 0, 0});
    DOPath(*t, {{1, 0, 0}, {1, 0, 3}}, 1.f, {PathType::CatmullRom, false}).SetEase(Ease::Linear);
    tw.Step(1);
    // The curve passes the waypoint already heading towards positive z, so it has to dip to
    // negative z first.
    EXPECT_LT(t->position().z, -1e-3f);
    tw.Step(4);
}

TEST_F(TransformTweensTest, PathLookAheadFacesTheWayAhead) {
    t->SetPosition({0, 0, 0});
    PathOptions options;
    options.lookAhead = 0.01f;
    DOPath(*t, {{4, 0, 0}, {4, 0, 4}}, 2.f, options).SetEase(Ease::Linear);
    // One frame is an eighth of the 2 s, 1 m along the 8 m path and still on the first leg.
    tw.Step(1);
    ExpectNear(t->forward(), {1, 0, 0}, 1e-3f, "first stretch");
    tw.Step(7);
    // At the end no path is left ahead to look at, and the object must keep facing along the last
    // leg.
    ExpectNear(t->forward(), {0, 0, 1}, 1e-3f, "at the end");
}

}  // namespace
}  // namespace eng
