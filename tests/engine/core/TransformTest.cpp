/*
 * Checks the rotation and formatting helpers, then the transform tree: world poses, change
 * versions, reparenting, lookup by path and sibling order. The transform tests share a fixture
 * with a child C under a parent P in a new test world. Several of them write to the parent and
 * read the child, since a child's world pose depends on the whole chain above it.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/Format.h"
#include "engine/core/World.h"
#include "tests/support/TestWorld.h"

namespace eng {
namespace {

void ExpectNear(Vector3 a, Vector3 b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

TEST(MathTest, Euler_AppliesZThenXThenYAndRoundTrips) {
    // Yaw 90 turns +Z forward to +X; pitch 90 turns it down to -Y.
    ExpectNear(Euler(0, 90, 0) * Vector3{0, 0, 1}, {1, 0, 0});
    ExpectNear(Euler(90, 0, 0) * Vector3{0, 0, 1}, {0, -1, 0});
    ExpectNear(Euler(0, 0, 90) * Vector3{1, 0, 0}, {0, 1, 0});
    // Different angles can describe the same turn, so these are compared by where they send
    // forward and up; two axes are enough to fix a rotation.
    for (Vector3 e : {Vector3{10, 20, 30}, Vector3{350, 45, 5}, Vector3{80, 270, 120}}) {
        Vector3 back = ToEuler(Euler(e));
        ExpectNear(Euler(back) * Vector3{0, 0, 1}, Euler(e) * Vector3{0, 0, 1});
        ExpectNear(Euler(back) * Vector3{0, 1, 0}, Euler(e) * Vector3{0, 1, 0});
    }
    // For this pose the angles themselves must come back, not just an equal turn.
    ExpectNear(ToEuler(Euler(10, 20, 30)), {10, 20, 30}, 1e-3f);
}

TEST(MathTest, Format_PositionalAndFixedDecimals) {
    EXPECT_EQ(Format("{0} - {1}/{2}: {3}", "t", "ZelkCore", "Ads", "msg"), "t - ZelkCore/Ads: msg");
    EXPECT_EQ(Format("Zelk >> Remote >> popupsInterval {0}", 30), "Zelk >> Remote >> popupsInterval 30");
    // 2.25 is exact in binary and lies halfway between 2.2 and 2.3, so this pins which way a tie
    // goes.
    EXPECT_EQ(Format("{0:F1} {1}", 2.25f, 1.5f), "2.2 1.5");
    EXPECT_EQ(Format("{} {}", true, 3), "True 3");
}

struct TransformTest : ::testing::Test {
    test::TestWorld tw;
    SceneObject* parent = tw.world().CreateObject("P");
    SceneObject* child = tw.world().CreateObject("C", &parent->transform());
};

TEST_F(TransformTest, WorldPose_FollowsTheParentChain) {
    parent->transform().SetLocalPosition({1, 0, 0});
    parent->transform().SetLocalRotation(Euler(0, 90, 0));
    parent->transform().SetLocalScale({2, 2, 2});
    child->transform().SetLocalPosition({0, 0, 1});
    // Scale, then rotation, then position: (0, 0, 1) doubles to (0, 0, 2), yaw 90 turns it to (2,
    // 0, 0), and the parent's (1, 0, 0) makes it (3, 0, 0).
    ExpectNear(child->transform().position(), {3, 0, 0});
    ExpectNear(child->transform().forward(), {1, 0, 0});
    ExpectNear(child->transform().InverseTransformPoint(child->transform().position()), {0, 0, 0});
    ExpectNear(parent->transform().TransformPoint({0, 0, 1}), {3, 0, 0});
}

// Whatever follows a transform's version (physics, draw data, layout) redoes its work when it moves: a
// write of the pose it already has must leave it, and its children's, where they are.
TEST_F(TransformTest, WritingThePoseItHasMovesNothing) {
    Transform& p = parent->transform();
    p.SetLocalPosition({1, 2, 3});
    p.SetLocalRotation(Euler(0, 30, 0));
    p.SetLocalScale({2, 2, 2});
    struct Case {
        const char* write;
        std::function<void(Transform&)> same, other;
    };
    // The cases run in order on one parent, each starting from the pose the last one left. A shift
    // of 0.01 or a turn of one degree must count as a move, so a loose comparison in a setter
    // would fail here.
    const Case cases[] = {
        {"local position", [](Transform& t) { t.SetLocalPosition(t.localPosition()); },
         [](Transform& t) {
             t.SetLocalPosition(t.localPosition() + Vector3{0, 0.01f, 0});
         }},
        {"position", [](Transform& t) { t.SetPosition(t.position()); },
         [](Transform& t) {
             t.SetPosition(t.position() + Vector3{0.01f, 0, 0});
         }},
        {"local rotation", [](Transform& t) { t.SetLocalRotation(t.localRotation()); },
         [](Transform& t) { t.SetLocalRotation(Euler(0, 31, 0)); }},
        {"rotation", [](Transform& t) { t.SetRotation(t.rotation()); },
         [](Transform& t) { t.SetRotation(Euler(5, 0, 0)); }},
        {"local scale", [](Transform& t) { t.SetLocalScale(t.localScale()); },
         [](Transform& t) {
             t.SetLocalScale({2, 3, 2});
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.write);
        // Both versions are read afresh for each case. The child is never written to, so its
        // version can only change through the parent.
        uint64_t before = p.changeVersion(), childBefore = child->transform().changeVersion();
        c.same(p);
        EXPECT_EQ(p.changeVersion(), before);
        EXPECT_EQ(child->transform().changeVersion(), childBefore);
        c.other(p);
        EXPECT_NE(p.changeVersion(), before);
        EXPECT_NE(child->transform().changeVersion(), childBefore);
    }
}

TEST_F(TransformTest, SetParent_KeepsTheWorldPoseOnlyWhenAsked) {
    parent->transform().SetPosition({5, 0, 0});
    SceneObject* other = tw.world().CreateObject("O");
    other->transform().SetPosition({1, 1, 1});
    other->transform().SetParent(&parent->transform(), true);
    ExpectNear(other->transform().position(), {1, 1, 1});
    // (1, 1, 1) less the parent's (5, 0, 0).
    ExpectNear(other->transform().localPosition(), {-4, 1, 1});
    other->transform().SetParent(nullptr, false);
    // Here the local numbers stay and are read against no parent, so the object jumps from (1, 1,
    // 1) to (-4, 1, 1).
    ExpectNear(other->transform().position(), {-4, 1, 1});
}

TEST_F(TransformTest, SetParent_UnderAnInactiveParentDisablesItsBehaviours) {
    struct Counter : Behaviour {
        int disables = 0;
        void OnDisable() override { disables++; }
    };
    SceneObject* o = tw.world().CreateObject("O");
    auto* c = o->AddComponent<Counter>();
    parent->SetActive(false);
    o->transform().SetParent(&parent->transform());
    // The parent was inactive before the move, so this one disable comes from SetParent.
    EXPECT_EQ(c->disables, 1);
    EXPECT_FALSE(c->isActiveAndEnabled());
}

TEST_F(TransformTest, Find_ByPathAndSiblingOrder) {
    SceneObject* second = tw.world().CreateObject("D", &parent->transform());
    EXPECT_EQ(tw.world().Find("P/C"), child);
    EXPECT_EQ(parent->transform().Find("D"), &second->transform());
    // D was created after C and starts at index 1; moving it to the front pushes C there instead.
    second->transform().SetAsFirstSibling();
    EXPECT_EQ(parent->transform().GetChild(0), &second->transform());
    EXPECT_EQ(child->transform().GetSiblingIndex(), 1);
    EXPECT_EQ(child->transform().Path(), "P/C");
}

TEST_F(TransformTest, LookAt_PointsForwardAtTheTarget) {
    child->transform().SetParent(nullptr);
    child->transform().SetPosition({0, 0, 0});
    // The target lies behind the unrotated forward of +Z, so the object has to turn half way
    // round.
    child->transform().LookAt(Vector3{0, 0, -5});
    ExpectNear(child->transform().forward(), {0, 0, -1});
}

}  // namespace
}  // namespace eng
