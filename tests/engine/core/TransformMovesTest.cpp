#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/core/TransformMoves.h"
#include "engine/core/World.h"
#include "tests/support/TestWorld.h"

namespace eng {
namespace {

struct TransformMovesTest : ::testing::Test {
    test::TestWorld tw;
    SceneObject* root = tw.world().CreateObject("Root");
    SceneObject* mid = tw.world().CreateObject("Mid", &root->transform());
    SceneObject* leaf = tw.world().CreateObject("Leaf", &mid->transform());
    SceneObject* other = tw.world().CreateObject("Other");

    std::vector<Transform*> Taken(TransformMoves& moves) {
        std::vector<Transform*> out;
        moves.Take(out);
        std::sort(out.begin(), out.end());
        return out;
    }
    static std::vector<Transform*> Sorted(std::vector<Transform*> v) {
        std::sort(v.begin(), v.end());
        return v;
    }
};

// An owner that reads only the listed transforms misses a move the list leaves out, and redoes work
// for one listed twice or listed while it stood still.
TEST_F(TransformMovesTest, ListsEachWatchedTransformThatMovedOnceUntilTaken) {
    TransformMoves moves;
    moves.Watch(leaf->transform());
    moves.Watch(other->transform());
    moves.Watch(other->transform());
    EXPECT_EQ(moves.watched(), 2u) << "watching twice is watching";
    EXPECT_TRUE(Taken(moves).empty()) << "watching is no move";

    other->transform().SetPosition({1, 0, 0});
    other->transform().SetPosition({2, 0, 0});
    EXPECT_EQ(Taken(moves), Sorted({&other->transform()})) << "moved twice, listed once";
    EXPECT_TRUE(Taken(moves).empty()) << "a take starts a fresh account";

    root->transform().SetLocalRotation(Euler(0, 40, 0));
    EXPECT_EQ(Taken(moves), Sorted({&leaf->transform()})) << "a grandparent's turn moves the leaf";

    leaf->transform().SetLocalPosition(leaf->transform().localPosition());
    other->transform().SetPosition({2, 0, 0});
    EXPECT_TRUE(Taken(moves).empty()) << "a write of the pose it has is no move";
    mid->transform().SetLocalScale({2, 2, 2});
    EXPECT_EQ(Taken(moves), Sorted({&leaf->transform()})) << "an unwatched parent's move reaches the leaf";

    moves.Unwatch(other->transform());
    leaf->transform().SetPosition({0, 3, 0});
    other->transform().SetPosition({5, 0, 0});
    EXPECT_EQ(Taken(moves), Sorted({&leaf->transform()}));
    EXPECT_EQ(moves.watched(), 1u);
}

// A listed transform destroyed before the take, or unwatched while listed, must not be handed out: the
// owner would read freed memory.
TEST_F(TransformMovesTest, ATransformDestroyedOrUnwatchedWhileListedLeavesTheList) {
    TransformMoves moves;
    for (SceneObject* o : {root, mid, leaf, other})
        moves.Watch(o->transform());
    root->transform().SetPosition({1, 0, 0});
    other->transform().SetPosition({1, 0, 0});
    tw.world().DestroyImmediate(mid);
    moves.Unwatch(other->transform());
    EXPECT_EQ(Taken(moves), Sorted({&root->transform()}));
    EXPECT_EQ(moves.watched(), 1u) << "the destroyed ones left the watched set too";
}

// The owner may go first (a world's physics before its objects): its transforms must forget it.
TEST_F(TransformMovesTest, TransformsOutliveTheSetThatWatchedThem) {
    auto moves = std::make_unique<TransformMoves>();
    moves->Watch(leaf->transform());
    leaf->transform().SetPosition({1, 0, 0});
    moves.reset();
    leaf->transform().SetPosition({2, 0, 0});
    TransformMoves next;
    next.Watch(leaf->transform());
    leaf->transform().SetPosition({3, 0, 0});
    EXPECT_EQ(Taken(next), Sorted({&leaf->transform()}));
}

}  // namespace
}  // namespace eng
