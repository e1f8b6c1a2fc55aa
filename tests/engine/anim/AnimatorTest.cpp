/*
 * Drives an animator with the Character controller and checks its state machine from outside. The
 * fixture loads the controller and attaches it to an object in a test world; the tests then set
 * parameters or call Play and the cross-fades, step the world's frames and read the state info
 * back. Most calls are checked with no frame in between, since they must take effect at once.
 * Other tests cover misuse, which has to give warnings and not errors, the settings that scale
 * time, and a change of controller.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "engine/anim/Animator.h"
#include "engine/time/Time.h"
#include "tests/engine/anim/AnimTestSupport.h"
#include "tests/support/TestWorld.h"

namespace eng {
namespace {

class AnimatorTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterAnimTypes();
        controller = test::LoadControllerFile(test::FixturePath("anim/Character.json"));
        animator = tw.world().CreateObject("Character")->AddComponent<Animator>();
        animator->controller = controller;
    }
    // Turns the state info back into a name by trying the names the tests use. A state outside
    // this list gives "?", which matches no expected name.
    std::string State(int layer = 0) const {
        auto info = animator->GetCurrentAnimatorStateInfo(layer);
        for (const char* n : {"Idle", "Walk", "Run", "Jump", "Wave", "Neutral", "Smile"})
            if (info.IsName(n)) return n;
        return "?";
    }
    test::TestWorld tw;
    std::shared_ptr<AnimatorController> controller;
    Animator* animator = nullptr;
};

TEST_F(AnimatorTest, CrossFadesAndTriggersFollowTheTable) {
    // The action runs first and the world then advances by the given seconds. With 0 s no frame
    // runs, so the row sees what the call did by itself.
    struct Step {
        std::function<void(Animator&)> act;
        float seconds;
    };
    // The state, the transition flag and the time are compared after the last step only. A row
    // that leaves normalizedTime at NAN does not check the time.
    struct Row {
        const char* what;
        std::vector<Step> steps;
        const char* state;
        bool inTransition;
        float normalizedTime = NAN;
    };
    auto moving = [](bool on) { return [on](Animator& a) { a.SetBool("isMoving", on); }; };
    auto jump = [](Animator& a) { a.SetTrigger("jump"); };
    auto nothing = [](Animator&) {};
    // The shortest step a row can take, for changes that must show in the very next frame.
    const float frame = 1.f / 60.f;
    // While a blend runs, the current state is still the one being left: 0.1 s after moving starts
    // the row reads Idle in transition, and after 0.3 s it reads Walk with the blend over. The
    // 0.25 given to CrossFade is not in seconds, as the fade still runs at 0.4 s and is done at
    // 0.6 s, whereas the fixed-time fade of 0.2 runs at 0.15 s and is done at 0.25 s.
    const Row rows[] = {
        {"a bool starts a blend", {{moving(true), 0.1f}}, "Idle", true},
        {"the blend ends after its fraction of the source state", {{moving(true), 0.3f}}, "Walk", false},
        {"clearing the bool blends back", {{moving(true), 0.5f}, {moving(false), 0.3f}}, "Idle", false},
        {"a trigger jumps from any state at once", {{jump, frame}}, "Jump", false},
        {"a trigger set during a blend waits for it to end",
         {{moving(true), 0.05f}, {jump, 0.3f}},
         "Jump",
         false},
        {"ResetTrigger withdraws it",
         {{[](Animator& a) {
               // Both calls come before any frame, so no tick gets to see the trigger.
               a.SetTrigger("jump");
               a.ResetTrigger("jump");
           },
           0.1f}},
         "Idle",
         false},
        {"exit time leaves a finished state", {{jump, 0.55f}}, "Jump", true},
        {"and the blend out ends in Idle", {{jump, 0.55f}, {nothing, 0.2f}}, "Idle", false},
        {"an any-state trigger does not restart its own state",
         {{jump, 0.2f}, {jump, 0.1f}},
         "Jump",
         false,
         0.567f},
        {"an integer equal to the threshold",
         {{[](Animator& a) { a.SetInteger("State", 2); }, frame}},
         "Wave",
         false},
        {"a float above the threshold",
         {{moving(true), 0.3f}, {[](Animator& a) { a.SetFloat("speed", 3.f); }, frame}},
         "Run",
         false},
        {"CrossFade lasts a fraction of the target's length",
         {{[](Animator& a) { a.CrossFade("Wave", 0.25f); }, 0.4f}},
         "Idle",
         true},
        {"and then stands in the target",
         {{[](Animator& a) { a.CrossFade("Wave", 0.25f); }, 0.4f}, {nothing, 0.2f}},
         "Wave",
         false},
        {"CrossFadeInFixedTime lasts seconds",
         {{[](Animator& a) { a.CrossFadeInFixedTime("Wave", 0.2f); }, 0.15f}},
         "Idle",
         true},
        {"and then stands in the target",
         {{[](Animator& a) { a.CrossFadeInFixedTime("Wave", 0.2f); }, 0.25f}},
         "Wave",
         false},
        {"a zero-length cross-fade switches at once",
         {{[](Animator& a) { a.CrossFade("Walk", 0.f); }, 0.f}},
         "Walk",
         false},
        {"Play jumps to a normalised time",
         {{[](Animator& a) { a.Play("Walk", 0, 0.5f); }, 0.f}},
         "Walk",
         false,
         0.5f},
        {"Play of the playing state keeps its time",
         {{nothing, 0.5f}, {[](Animator& a) { a.Play("Idle"); }, 0.f}},
         "Idle",
         false,
         0.5f},
        {"Play with a time restarts it",
         {{nothing, 0.5f}, {[](Animator& a) { a.Play("Idle", 0, 0.f); }, 0.f}},
         "Idle",
         false,
         0.f},
        {"Play interrupts a blend",
         {{moving(true), 0.1f}, {[](Animator& a) { a.Play("Wave"); }, 0.f}},
         "Wave",
         false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // All rows share one animator. Rebind puts the state and the parameters back, or an
        // isMoving left true by one row would start a blend in a later row that expects to stay in
        // Idle.
        animator->Rebind();
        for (const Step& s : row.steps) {
            s.act(*animator);
            if (s.seconds > 0.f) tw.StepSeconds(s.seconds);
        }
        EXPECT_EQ(State(), row.state);
        EXPECT_EQ(animator->IsInTransition(0), row.inTransition);
        if (!std::isnan(row.normalizedTime)) {
            // The tolerance is a little more than one frame of a state 1 s long, which is 0.0167.
            EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, row.normalizedTime, 0.02f);
        }
    }
    EXPECT_EQ(tw.log().ErrorCount(), 0);
}

TEST_F(AnimatorTest, StateInfoNamesLayersAndWeights) {
    tw.StepSeconds(0.25f);
    auto info = animator->GetCurrentAnimatorStateInfo(0);
    EXPECT_TRUE(info.IsName("Idle"));
    // The full path is the layer name and the state name joined by a dot, so the same state under
    // another layer's name must not match.
    EXPECT_TRUE(info.IsName("Base Layer.Idle"));
    EXPECT_FALSE(info.IsName("Face.Idle"));
    EXPECT_EQ(info.shortNameHash, Animator::StringToHash("Idle"));
    EXPECT_EQ(info.fullPathHash, Animator::StringToHash("Base Layer.Idle"));
    EXPECT_FLOAT_EQ(info.length, 1.f);
    EXPECT_TRUE(info.loop);
    // Idle is 1 s long, so 0.25 s of frames is also a normalised time of 0.25.
    EXPECT_NEAR(info.normalizedTime, 0.25f, 1e-4f);

    EXPECT_EQ(animator->layerCount(), 2);
    int face = animator->GetLayerIndex("Face");
    EXPECT_EQ(face, 1);
    EXPECT_EQ(animator->GetLayerIndex("Legs"), -1);
    EXPECT_FLOAT_EQ(animator->GetLayerWeight(face), 0.5f);
    // A weight above 1 is held at 1.
    animator->SetLayerWeight(face, 2.f);
    EXPECT_FLOAT_EQ(animator->GetLayerWeight(face), 1.f);

    // Layer -1 finds the layer that has the state; the other layers carry on.
    animator->Play("Smile");
    EXPECT_EQ(State(1), "Smile");
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(1).IsName("Face.Smile"));
    EXPECT_EQ(State(0), "Idle");
    animator->Play(Animator::StringToHash("Walk"), 0, 0.f);
    EXPECT_EQ(State(0), "Walk");

    // Smile belongs to layer 1. Asking for it in layer 0 logs a message and leaves that layer in
    // Walk, without falling back to the layer that has it.
    animator->Play("Smile", 0);
    EXPECT_TRUE(tw.log().Saw("state 'Smile' could not be found in layer 0"));
    EXPECT_EQ(State(0), "Walk");
    // A layer index beyond the last gives an info with a hash of 0.
    EXPECT_EQ(animator->GetCurrentAnimatorStateInfo(5).shortNameHash, 0);
}

TEST_F(AnimatorTest, ParametersReadBackAndMisuseIsAWarning) {
    // Nothing has set the parameter yet, so 1.5 is the starting value from the controller.
    EXPECT_FLOAT_EQ(animator->GetFloat("speed"), 1.5f);
    animator->SetBool("isMoving", true);
    // A name and its hash reach the same parameter: this value is set by hash and read by name,
    // and isMoving the other way round.
    animator->SetInteger(Animator::StringToHash("State"), 7);
    animator->SetFloat("speed", 2.5f);
    EXPECT_TRUE(animator->GetBool(Animator::StringToHash("isMoving")));
    EXPECT_EQ(animator->GetInteger("State"), 7);
    EXPECT_FLOAT_EQ(animator->GetFloat("speed"), 2.5f);

    // A setter of the wrong type leaves the value as it was. The missing parameter is set twice
    // but may be reported only once.
    animator->SetFloat("isMoving", 3.f);
    animator->SetBool("missing", true);
    animator->SetBool("missing", true);
    EXPECT_TRUE(animator->GetBool("isMoving"));
    EXPECT_EQ(tw.log().Count("parameter 'isMoving' is a Bool"), 1);
    EXPECT_EQ(tw.log().Count("no parameter with hash"), 1);

    // Without a controller the calls log a warning and change nothing.
    Animator* bare = tw.world().CreateObject("Bare")->AddComponent<Animator>();
    bare->SetTrigger("jump");
    bare->Play("Idle");
    EXPECT_FALSE(bare->IsInTransition(0));
    EXPECT_TRUE(tw.log().Saw("needs a controller"));
    EXPECT_EQ(tw.log().ErrorCount(), 0);
}

// Fifteen frames are 0.25 s, and Idle is 1 s long, so the expected value is 0.25 times the speed
// and the time scale: a speed of 2 gives 0.5 and a scale of 0.5 gives 0.125. The unscaled mode
// leaves the time scale out and still gets 0.25 in a paused game.
TEST_F(AnimatorTest, SpeedTimeScaleUpdateModeAndEnabledDecideHowFarTimeMoves) {
    struct Case {
        const char* what;
        float speed, timeScale;
        AnimatorUpdateMode mode;
        bool enabled;
        float expected;
    } cases[] = {
        {"plain", 1.f, 1.f, AnimatorUpdateMode::Normal, true, 0.25f},
        {"double speed", 2.f, 1.f, AnimatorUpdateMode::Normal, true, 0.5f},
        {"half time scale", 1.f, 0.5f, AnimatorUpdateMode::Normal, true, 0.125f},
        {"paused game", 1.f, 0.f, AnimatorUpdateMode::Normal, true, 0.f},
        {"paused game, unscaled animator", 1.f, 0.f, AnimatorUpdateMode::UnscaledTime, true, 0.25f},
        {"disabled", 1.f, 1.f, AnimatorUpdateMode::Normal, false, 0.f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        animator->Rebind();
        animator->speed = c.speed;
        animator->updateMode = c.mode;
        animator->SetEnabled(c.enabled);
        Time::SetTimeScale(c.timeScale);
        tw.Step(15);
        EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, c.expected, 1e-4f);
        // The time scale is set through a static call and not on the fixture, so it has to be put
        // back for the cases and tests that follow.
        animator->SetEnabled(true);
        Time::SetTimeScale(1.f);
    }
}

// The swap is made by plain assignment, and the next query must already answer for the new
// controller, with one layer instead of two and no trace of Walk.
TEST_F(AnimatorTest, ReplacingTheControllerStartsOver) {
    animator->Play("Walk");
    auto other = test::ReadController(
        Json::parse(R"({"layers": [{"name": "Base Layer", "states": [{"name": "Sit"}]}]})"), "other");
    animator->controller = other;
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Sit"));
    EXPECT_EQ(animator->layerCount(), 1);
}

}  // namespace
}  // namespace eng
