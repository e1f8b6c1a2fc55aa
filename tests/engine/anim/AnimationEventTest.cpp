/*
 * Checks when animation events reach their handlers. The fixture gives an animator a small
 * controller read from JSON and a listener whose counters go up as its handlers run; the tests
 * then move time, either by ticking the animator directly or through the world's frames, and
 * compare the counts. Event times are fractions of the state's length, so 0.5 in a state of 0.5 s
 * falls at 0.25 s.
 */
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "tests/engine/anim/AnimTestSupport.h"
#include "tests/support/TestWorld.h"

namespace eng {
namespace {

// A looping state of 0.5 s with events at its start and middle, and a one-shot state with one at its end.
const char* kController = R"({
  "layers": [{"name": "Base Layer", "states": [
    {"name": "Loop", "length": 0.5, "loop": true,
     "events": [{"time": 0.5, "functionName": "OnMid"}, {"time": 0.0, "functionName": "OnStep"}]},
    {"name": "Once", "length": 0.5, "events": [{"time": 1.0, "functionName": "OnEnd"}]}
  ]}]
})";

// Counts the calls and also serves as the owner the handlers are registered under, so handlers can
// be dropped by destroying or removing their owner.
class Listener : public Behaviour {
public:
    int steps = 0, mids = 0, ends = 0;
    void OnStep() { steps++; }
    void OnMid() { mids++; }
    void OnEnd() { ends++; }
};

class AnimationEventTest : public ::testing::Test {
protected:
    void SetUp() override {
        object = tw.world().CreateObject("Character");
        animator = object->AddComponent<Animator>();
        animator->controller = test::ReadController(Json::parse(kController), "events.json");
        listener = object->AddComponent<Listener>();
        animator->AddEventHandler("OnStep", listener, &Listener::OnStep);
        animator->AddEventHandler("OnMid", listener, &Listener::OnMid);
        animator->AddEventHandler("OnEnd", listener, &Listener::OnEnd);
    }
    test::TestWorld tw;
    SceneObject* object = nullptr;
    Animator* animator = nullptr;
    Listener* listener = nullptr;
};

TEST_F(AnimationEventTest, FiresOncePerLoopHoweverTheTimeIsSliced) {
    // In the last case two ticks reach normalised time 2 exactly. The start event at 2 already
    // counts, which gives starts at 0, 1 and 2 but middles only at 0.5 and 1.5.
    struct Case {
        const char* what;
        int ticks;
        float tickSeconds;
        int steps, mids;
    } cases[] = {
        // 1.9 s is 3.8 loops: starts at 0, 1, 2, 3 and middles at 0.5, 1.5, 2.5, 3.5.
        {"frames of 1/60 s", 114, 1.f / 60.f, 4, 4},
        {"frames of 0.1 s", 19, 0.1f, 4, 4},
        {"one tick over several loops", 1, 1.9f, 4, 4},
        {"a tick that ends exactly on a loop", 2, 0.5f, 3, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The explicit time 0 restarts the state although it is already playing, so each case
        // counts from its beginning.
        animator->Play("Loop", 0, 0.f);
        listener->steps = listener->mids = 0;
        for (int i = 0; i < c.ticks; ++i)
            animator->Tick(c.tickSeconds);
        EXPECT_EQ(listener->steps, c.steps);
        EXPECT_EQ(listener->mids, c.mids);
    }
}

TEST_F(AnimationEventTest, AOneShotStateFiresItsEndOnceAndThroughTheFrameLoop) {
    animator->Play("Once", 0, 0.f);
    // Four lengths of the state pass here, and normalised time runs on beyond 1, yet the end event
    // must not come again.
    tw.StepSeconds(2.f);
    EXPECT_EQ(listener->ends, 1);
    EXPECT_GT(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 1.f);
}

TEST_F(AnimationEventTest, HandlersOfDeadOwnersAreSkippedAndAMissingOneIsReportedOnce) {
    auto* other = tw.world().CreateObject("Other")->AddComponent<Listener>();
    animator->AddEventHandler("OnMid", other, &Listener::OnMid);
    int lambdaCalls = 0;
    animator->AddEventHandler("OnMid", listener, [&lambdaCalls] { lambdaCalls++; });
    animator->Play("Loop", 0, 0.f);
    // 0.3 s is normalised time 0.6, just past the middle event at 0.5.
    animator->Tick(0.3f);
    EXPECT_EQ(other->mids, 1);
    EXPECT_EQ(lambdaCalls, 1);

    tw.world().DestroyImmediate(&other->gameObject());
    // Removing by owner takes the lambda along with the member functions. With the other listener
    // destroyed, no handler is left, so the next 2 s cross each event four times and still log one
    // message for each.
    animator->RemoveEventHandlers(listener);
    animator->Tick(2.f);
    EXPECT_EQ(listener->mids, 1);
    EXPECT_EQ(tw.log().Count("animation event 'OnMid' of state 'Loop' has no handler"), 1);
    EXPECT_EQ(tw.log().Count("animation event 'OnStep' of state 'Loop' has no handler"), 1);
}

TEST_F(AnimationEventTest, AHandlerMayDestroyTheAnimatorOrChangeItsState) {
    animator->AddEventHandler("OnMid", listener, [this] { animator->Play("Once", 0, 0.f); });
    animator->Play("Loop", 0, 0.f);
    // 1.2 s is 2.4 loops, which would give three starts and two middles if the Play call did not
    // cut the tick short.
    animator->Tick(1.2f);
    // The play stopped the loop's remaining events of that tick.
    EXPECT_EQ(listener->mids, 1);
    EXPECT_EQ(listener->steps, 1);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Once"));

    // The object is destroyed while its own Tick is still running, so the animator pointer must
    // not be used after that call. The two frames that follow check that the world runs on without
    // it.
    animator->AddEventHandler("OnEnd", listener, [this] { tw.world().DestroyImmediate(object); });
    animator->Tick(1.f);
    EXPECT_EQ(tw.world().Find("Character"), nullptr);
    tw.Step(2);
}

}  // namespace
}  // namespace eng
