/*
 * Drives particle systems through play, pause, stop, clear and emit, and checks the four state
 * flags and the particle count after stepping simulated time. Most tests use one setup: a
 * one-second cycle, 20 particles a second, each living half a second, so about 20 * 0.5 = 10 are
 * alive once it runs steadily. Times in the tests are chosen a little past those limits so that
 * frame rounding does not matter.
 */
#include "engine/render/ParticleSystem.h"
#include "engine/time/Time.h"
#include "tests/engine/render/RenderTestSupport.h"

namespace eng::test {
namespace {

class ParticleSystemTest : public RenderTest {
protected:
    ParticleSystem* MakeSystem(const std::string& name, Transform* parent = nullptr) {
        SceneObject* o = tw.world().CreateObject(name, parent);
        auto* ps = o->AddComponent<ParticleSystem>();
        ps->playOnAwake = false;
        // Play-on-awake is on by default, so the system may already have started when it was
        // added; clearing the flag alone would not undo that.
        ps->Stop(false, ParticleSystemStopBehavior::StopEmittingAndClear);
        ps->duration = 1.f;
        ps->loop = false;
        ps->startLifetime = 0.5f;
        ps->emissionRate = 20.f;
        return ps;
    }
};

struct States {
    bool playing, emitting, paused, stopped;
};
// A failure is reported at these lines whichever test called, so the label is what tells the calls
// apart.
void ExpectStates(const ParticleSystem& ps, States s, const char* when) {
    EXPECT_EQ(ps.isPlaying(), s.playing) << when;
    EXPECT_EQ(ps.isEmitting(), s.emitting) << when;
    EXPECT_EQ(ps.isPaused(), s.paused) << when;
    EXPECT_EQ(ps.isStopped(), s.stopped) << when;
}
constexpr States kPlaying{true, true, false, false};
// Living particles keep a system playing after emission has ended.
constexpr States kDraining{true, false, false, false};
// Paused is a state of its own, neither playing nor stopped.
constexpr States kPaused{false, false, true, false};
constexpr States kStopped{false, false, false, true};

TEST_F(ParticleSystemTest, ParticleSystem_OneShotRunsThroughItsStates) {
    ParticleSystem* ps = MakeSystem("Fx");
    ExpectStates(*ps, kStopped, "before play");
    ps->Play();
    ExpectStates(*ps, kPlaying, "after play");
    tw.StepSeconds(0.5f);
    EXPECT_NEAR(ps->particleCount(), 10, 1);
    // 1.1 s in: emission ended at 1.0, but particles born after 0.6 are still alive.
    tw.StepSeconds(0.6f);
    // The one-second cycle is over; the last particles are still alive.
    ExpectStates(*ps, kDraining, "after the duration");
    EXPECT_GT(ps->particleCount(), 0);
    // 1.6 s in, past the last possible death at 1.0 + 0.5.
    tw.StepSeconds(0.5f);
    ExpectStates(*ps, kStopped, "after the last particle");
    EXPECT_EQ(ps->particleCount(), 0);
}

TEST_F(ParticleSystemTest, ParticleSystem_StopPauseAndClear) {
    ParticleSystem* ps = MakeSystem("Fx");
    // Looping keeps the cycle from ending by itself, so each change of state below comes from a
    // call.
    ps->loop = true;
    ps->Play();
    tw.StepSeconds(0.3f);
    int alive = ps->particleCount();
    ASSERT_GT(alive, 0);

    ps->Pause();
    ExpectStates(*ps, kPaused, "paused");
    // Twice the particle lifetime, so an unchanged count shows that ageing is paused along with
    // emission.
    tw.StepSeconds(1.f);
    EXPECT_EQ(ps->particleCount(), alive);
    ps->Play();
    ExpectStates(*ps, kPlaying, "resumed");

    // A plain Stop leaves the living particles to run out, which takes at most their 0.5 s.
    ps->Stop();
    ExpectStates(*ps, kDraining, "stopped emitting");
    tw.StepSeconds(0.6f);
    ExpectStates(*ps, kStopped, "drained");

    ps->Play();
    tw.StepSeconds(0.3f);
    ps->Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear);
    ExpectStates(*ps, kStopped, "stopped and cleared");
    EXPECT_EQ(ps->particleCount(), 0);

    ps->Play();
    tw.StepSeconds(0.3f);
    // Clear removes the particles but does not touch emission, unlike Stop with
    // StopEmittingAndClear.
    ps->Clear();
    EXPECT_EQ(ps->particleCount(), 0);
    ExpectStates(*ps, kPlaying, "cleared while playing");
}

TEST_F(ParticleSystemTest, ParticleSystem_LoopingSystemKeepsEmittingPastItsDuration) {
    ParticleSystem* ps = MakeSystem("Fx");
    ps->loop = true;
    ps->Play();
    tw.StepSeconds(3.f);
    ExpectStates(*ps, kPlaying, "three cycles in");
    // time() is the position within the current cycle, so it wraps at the duration instead of
    // reaching 3.
    EXPECT_LT(ps->time(), 1.f);
    EXPECT_NEAR(ps->particleCount(), 10, 1);
}

TEST_F(ParticleSystemTest, ParticleSystem_EmitOnAStoppedSystemPlaysUntilTheyDie) {
    ParticleSystem* ps = MakeSystem("Fx");
    ps->maxParticles = 5;
    // Capped by maxParticles: 8 are asked for and 5 appear. The system counts as playing without
    // emitting until they die.
    ps->Emit(8);
    EXPECT_EQ(ps->particleCount(), 5);
    ExpectStates(*ps, kDraining, "after emit");
    tw.StepSeconds(0.6f);
    ExpectStates(*ps, kStopped, "after their lifetime");
}

TEST_F(ParticleSystemTest, ParticleSystem_PlayAndStopReachChildrenOnlyWhenAsked) {
    ParticleSystem* parent = MakeSystem("Fx");
    ParticleSystem* child = MakeSystem("Sparks", &parent->transform());
    parent->Play(false);
    EXPECT_TRUE(child->isStopped());
    // Children are included by default, and calling Play on a parent that is already playing still
    // starts them.
    parent->Play();
    EXPECT_TRUE(child->isPlaying());
    parent->Stop(false, ParticleSystemStopBehavior::StopEmittingAndClear);
    EXPECT_TRUE(child->isEmitting());
    // The parent has to run again so that the next Stop covers both.
    parent->Play();
    parent->Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear);
    EXPECT_TRUE(child->isStopped());
}

TEST_F(ParticleSystemTest, ParticleSystem_StandsStillAtTimeScaleZeroAndHonoursTheStartDelay) {
    ParticleSystem* ps = MakeSystem("Fx");
    ps->startDelay = 0.5f;
    ps->Play();
    tw.StepSeconds(0.4f);
    EXPECT_EQ(ps->particleCount(), 0);
    // 0.7 s in, the 0.5 s delay is over and about 0.2 s of emission has happened.
    tw.StepSeconds(0.3f);
    int alive = ps->particleCount();
    EXPECT_GT(alive, 0);
    Time::SetTimeScale(0.f);
    float t = ps->time();
    tw.StepSeconds(2.f);
    EXPECT_EQ(ps->particleCount(), alive);
    EXPECT_EQ(ps->time(), t);
    // The time scale is global and RenderTest does not reset it, so it is restored here for later
    // tests.
    Time::SetTimeScale(1.f);
}

TEST_F(ParticleSystemTest, ParticleSystem_PlayOnAwakeAndDeactivationClears) {
    SceneObject* o = Make("Fx");
    // Inactive before the component is added, so that activation is what starts it. MakeSystem is
    // not used because it turns playOnAwake off.
    o->SetActive(false);
    auto* ps = o->AddComponent<ParticleSystem>();
    EXPECT_TRUE(ps->isStopped());
    o->SetActive(true);
    EXPECT_TRUE(ps->isPlaying());
    tw.StepSeconds(0.5f);
    EXPECT_GT(ps->particleCount(), 0);
    o->SetActive(false);
    // Deactivation takes effect at once, with no step in between.
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_TRUE(ps->isStopped());
}

}  // namespace
}  // namespace eng::test
