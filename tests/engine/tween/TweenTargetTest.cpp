/*
 * Checks how tweens are tied to the objects they drive. Tweens can be killed or completed together
 * by target or id, and a tween whose object is destroyed must end without touching it. Destruction
 * is tried from outside, both deferred and immediate, from the tween's own callback and in the
 * middle of a sequence. The tests count callbacks and active tweens, because a dropped tween is
 * meant to end silently while a killed one reports it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/time/tween/TransformTweens.h"
#include "engine/time/tween/Tween.h"
#include "tests/support/TestWorld.h"

namespace eng {
namespace {

class Gauge : public Behaviour {
public:
    float fill = 0.f;
};

class TweenTargetTest : public ::testing::Test {
protected:
    TweenTargetTest() { tw.frameSeconds = 0.25f; }
    SceneObject* Make(const char* name) { return tw.world().CreateObject(name); }
    test::TestWorld tw;
    std::vector<std::string> calls;
};

TEST_F(TweenTargetTest, KillByTargetKillsOnlyThatTargetsTweens) {
    SceneObject* a = Make("A");
    SceneObject* b = Make("B");
    auto a1 = DOMove(a->transform(), {4, 0, 0}, 1.f);
    auto a2 = DOScale(a->transform(), 2.f, 1.f);
    auto b1 = DOMove(b->transform(), {4, 0, 0}, 1.f);
    tw.Step(1);
    // The result is the number of tweens killed: the move and the scale share this target, while
    // the move on b doesn't count.
    EXPECT_EQ(Tween::Kill(a->transform()), 2);
    EXPECT_FALSE(a1.IsActive());
    EXPECT_FALSE(a2.IsActive());
    EXPECT_TRUE(b1.IsActive());
    Vector3 held = a->transform().position();
    tw.Step(2);
    EXPECT_EQ(a->transform().position(), held);
    EXPECT_GT(b->transform().position().x, held.x);

    auto fresh = DOMove(a->transform(), {1, 1, 1}, 1.f);
    EXPECT_EQ(Tween::Kill(a->transform()), 1) << "tweens made this frame are reached too";
    tw.Step(1);
    EXPECT_EQ(a->transform().position(), held);
}

TEST_F(TweenTargetTest, TweenOnADestroyedObjectIsDroppedSilently) {
    struct Case {
        const char* name;
        bool immediate;
    };
    for (const Case c : {Case{"destroy at end of frame", false}, Case{"destroy immediately", true}}) {
        calls.clear();
        SceneObject* o = Make("Doomed");
        Gauge* g = o->AddComponent<Gauge>();
        auto move = DOMove(o->transform(), {5, 0, 0}, 1.f);
        // The lambdas hold a raw pointer to the component. Passing the component as the target
        // lets the tween notice its destruction before calling them.
        auto fill = Tween::To<float>(
                        *g, [g] { return g->fill; }, [g](float v) { g->fill = v; }, 1.f, 1.f)
                        .OnComplete([this] { calls.push_back("complete"); })
                        .OnKill([this] { calls.push_back("kill"); });
        tw.Step(1);
        if (c.immediate)
            tw.world().DestroyImmediate(o);
        else
            tw.world().Destroy(o);
        // Six frames are 1.5 s, past the end of both tweens, so a late completion would show up in
        // calls.
        tw.Step(6);
        EXPECT_FALSE(move.IsActive()) << c.name;
        EXPECT_FALSE(fill.IsActive()) << c.name;
        EXPECT_TRUE(calls.empty()) << c.name;
        EXPECT_EQ(Tween::System().ActiveCount(), 0) << c.name;
    }
}

TEST_F(TweenTargetTest, ObjectDestroyedByItsOwnTweensCallbackIsNotTouchedAgain) {
    SceneObject* o = Make("SelfDestruct");
    // Complete is called in the first of three loops. That loop's end destroys the object while
    // two loops are still to run.
    auto h = DOMove(o->transform(), {1, 0, 0}, 0.5f).SetLoops(3).OnStepComplete([&] {
        tw.world().DestroyImmediate(o);
    });
    tw.Step(1);
    h.Complete();  // would run the remaining loops on freed memory without the target check
    EXPECT_FALSE(h.IsActive());
    tw.Step(2);
}

TEST_F(TweenTargetTest, ChildWithADestroyedTargetIsSkippedAndTheSequenceGoesOn) {
    SceneObject* gone = Make("Gone");
    SceneObject* stays = Make("Stays");
    bool done = false;
    auto s = Tween::Sequence();
    s.Append(DOMoveX(gone->transform(), 3.f, 0.5f)).Append(DOMoveX(stays->transform(), 3.f, 0.5f));
    s.OnComplete([&] { done = true; });
    tw.Step(1);
    tw.world().DestroyImmediate(gone);
    // The clock reaches 1.25 s, past the full 1 s timeline with the dead child's slot included.
    tw.Step(4);
    EXPECT_TRUE(done);
    EXPECT_FLOAT_EQ(stays->transform().position().x, 3.f);
}

TEST_F(TweenTargetTest, KillAndCompleteByIdTargetAndAll) {
    float a = 0.f, b = 0.f, c = 0.f;
    auto tweenOf = [](float& v) {
        return Tween::To<float>([&v] { return v; }, [&v](float n) { v = n; }, 1.f, 1.f);
    };
    auto byInt = tweenOf(a).SetId(7);
    auto byName = tweenOf(b).SetId("panel");
    auto other = tweenOf(c).SetId("other");
    tw.Step(1);
    EXPECT_EQ(Tween::Kill("panel"), 1);
    // No tween has this id, so the count is 0 and the tween with id 7 lives on for the next call.
    EXPECT_EQ(Tween::Kill(8), 0);
    EXPECT_EQ(Tween::Kill(7), 1);
    EXPECT_FALSE(byInt.IsActive());
    EXPECT_FALSE(byName.IsActive());
    EXPECT_TRUE(other.IsActive());

    SceneObject* o = Make("Panel");
    int completes = 0;
    DOScale(o->transform(), 3.f, 1.f).OnComplete([&] { ++completes; });
    tw.Step(1);
    // Completing jumps to the end: after a quarter of the time the scale is already 3, and
    // OnComplete fires once.
    EXPECT_EQ(Tween::Complete(o->transform()), 1);
    EXPECT_EQ(o->transform().localScale(), Vector3{3.f});
    EXPECT_EQ(completes, 1);

    int kills = 0;
    other.OnKill([&] { ++kills; });
    // This tween has never been stepped, but KillAll must reach it too. With the scale tween
    // finished, it and the one with id "other" make up the count of 2.
    tweenOf(a).OnKill([&] { ++kills; });
    EXPECT_EQ(Tween::KillAll(), 2);
    EXPECT_EQ(kills, 2);
    EXPECT_EQ(Tween::System().ActiveCount(), 0);
}

}  // namespace
}  // namespace eng
