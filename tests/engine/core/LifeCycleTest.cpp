/*
 * Checks the order of component hooks from creation to destruction, which behaviours are ticked
 * and found, and how routines and delayed calls react to deactivation and time scale. Probes
 * append to the global g_calls while a TestWorld is stepped frame by frame, and the list is then
 * compared. As it is global, it is cleared before a test creates its probes. The label is part of
 * each line, so it matters whether it is set before or after the first hooks run.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/time/Time.h"
#include "tests/support/TestWorld.h"

namespace eng {
namespace {

std::vector<std::string> g_calls;

class Probe : public Behaviour {
public:
    std::string label = "p";
    int updates = 0;

protected:
    void Awake() override { g_calls.push_back(label + ".Awake"); }
    void OnEnable() override { g_calls.push_back(label + ".OnEnable"); }
    void Start() override { g_calls.push_back(label + ".Start"); }
    void Update() override {
        updates++;
        g_calls.push_back(label + ".Update");
    }
    void OnDisable() override { g_calls.push_back(label + ".OnDisable"); }
    void OnDestroy() override { g_calls.push_back(label + ".OnDestroy"); }
};

class Idle : public Behaviour {};

struct CreationCase {
    const char* name;
    bool objectActive;
    bool behaviourEnabled;
    // Activates the object after the first frame and runs a second one. The hooks of both frames
    // land in one list.
    bool activateAfterFrame;
    std::vector<std::string> expected;
};

class LifeCycleCreationTest : public ::testing::TestWithParam<CreationCase> {};

TEST_P(LifeCycleCreationTest, LifeCycle_HooksRunInTheEngineOrder) {
    const CreationCase& c = GetParam();
    g_calls.clear();
    test::TestWorld tw;
    SceneObject* o = tw.world().CreateObject("A");
    o->SetActive(c.objectActive);
    {
        // Lets the label and the enabled flag be set before any hook runs. Without the scope, an
        // active object would run Awake and OnEnable inside AddComponent, and the disabled case
        // could not expect Awake alone.
        World::ConstructionScope scope(tw.world());
        Probe* p = o->AddComponent<Probe>();
        p->label = "p";
        p->SetEnabled(c.behaviourEnabled);
    }
    // Runs the hooks that the scope held back. For an inactive object there are none to run yet,
    // as the InactiveWaits case shows.
    tw.world().ActivateTree(*o);
    tw.Step();
    if (c.activateAfterFrame) {
        o->SetActive(true);
        tw.Step();
    }
    EXPECT_EQ(g_calls, c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LifeCycleCreationTest,
    ::testing::Values(
        CreationCase{"ActiveEnabled", true, true, false, {"p.Awake", "p.OnEnable", "p.Start", "p.Update"}},
        CreationCase{"ActiveDisabledAwakesOnly", true, false, false, {"p.Awake"}},
        CreationCase{"InactiveWaits", false, true, false, {}},
        CreationCase{
            "InactiveActivatedLater", false, true, true, {"p.Awake", "p.OnEnable", "p.Start", "p.Update"}}),
    [](const auto& info) { return std::string(info.param.name); });

// The label is set after AddComponent returns, so on an active object Awake and OnEnable are
// logged under the default "p". A test that checks those two under another label has to start from
// an inactive object.
Probe* AddProbe(SceneObject* o, const std::string& label) {
    Probe* p = o->AddComponent<Probe>();
    p->label = label;
    return p;
}

class LifeCycleTest : public ::testing::Test {
protected:
    void SetUp() override { g_calls.clear(); }
    test::TestWorld tw;
    // Has to come after `tw`: members are initialised in the order declared, and this one refers
    // to the world inside it.
    World& w = tw.world();
};

TEST_F(LifeCycleTest, LifeCycle_CreatedActiveAwakesAtOnceAndStartsBeforeFirstUpdate) {
    SceneObject* o = w.CreateObject("A");
    // Label is set after AddComponent returns, so the first hooks carry the default label.
    o->AddComponent<Probe>();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"p.Awake", "p.OnEnable"}));
    tw.Step();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"p.Awake", "p.OnEnable", "p.Start", "p.Update"}));
}

TEST_F(LifeCycleTest, LifeCycle_InactiveObjectAwakesOnFirstActivationOnly) {
    SceneObject* o = w.CreateObject("A");
    o->SetActive(false);
    AddProbe(o, "a");
    tw.Step();
    EXPECT_TRUE(g_calls.empty());
    // The hooks run inside SetActive, with no step in between. The second activation gives
    // OnEnable alone, because Awake runs once in a component's life. Start is absent since no
    // frame follows.
    o->SetActive(true);
    o->SetActive(false);
    o->SetActive(true);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a.Awake", "a.OnEnable", "a.OnDisable", "a.OnEnable"}));
}

TEST_F(LifeCycleTest, LifeCycle_DestroyRunsAtEndOfFrameDisableThenDestroyChildrenToo) {
    SceneObject* parent = w.CreateObject("P");
    SceneObject* child = w.CreateObject("C", &parent->transform());
    AddProbe(parent, "p");
    AddProbe(child, "c");
    tw.Step();
    g_calls.clear();
    // Shows whether the child is still alive. It stays true after Destroy is called on the parent
    // and turns false once the step has carried that out, with no hook running before then.
    Ref<SceneObject> ref(child);
    w.Destroy(parent);
    w.Destroy(parent);  // twice is harmless
    EXPECT_TRUE(ref);
    EXPECT_TRUE(g_calls.empty());
    tw.Step();
    EXPECT_FALSE(ref);
    EXPECT_EQ(g_calls,
              (std::vector<std::string>{"p.OnDisable", "c.OnDisable", "p.OnDestroy", "c.OnDestroy"}));
}

TEST_F(LifeCycleTest, LifeCycle_IdleBehavioursLeaveTheUpdateList) {
    SceneObject* o = w.CreateObject("A");
    // These define no Update, so they have nothing to tick. The probe added after them must still
    // get exactly one call per frame, 3 in 3 steps.
    for (int i = 0; i < 10; ++i)
        o->AddComponent<Idle>();
    Probe* p = AddProbe(o, "p");
    tw.Step(3);
    EXPECT_EQ(p->updates, 3);
}

// A base that defines no Update of its own, and one that does.
class BaseWithoutUpdate : public Behaviour {};
class CallsBaseUpdate : public BaseWithoutUpdate {
public:
    int updates = 0;

protected:
    void Update() override {
        // Ends up in Behaviour's own Update. Reaching it must not mark this component as idle,
        // since its type does override Update; otherwise the count would stop short of 3.
        BaseWithoutUpdate::Update();
        updates++;
    }
};
class BaseWithUpdate : public Behaviour {
public:
    int updates = 0;

protected:
    void Update() override { updates++; }
};
// Defines nothing itself, yet has to be ticked, because a class between it and Behaviour overrides
// Update.
class InheritsUpdate : public BaseWithUpdate {};

TEST_F(LifeCycleTest, LifeCycle_TickingFollowsTheTypeNotWhatItsUpdateCalls) {
    SceneObject* o = w.CreateObject("A");
    auto* callsBase = o->AddComponent<CallsBaseUpdate>();
    auto* inherits = o->AddComponent<InheritsUpdate>();
    tw.Step(3);
    EXPECT_EQ(callsBase->updates, 3);
    EXPECT_EQ(inherits->updates, 3);
}

TEST_F(LifeCycleTest, Find_OneAndAllOfTypeAgreeOnDisabledBehavioursAndInactiveObjects) {
    struct Case {
        bool objectActive, behaviourEnabled, includeInactive, found;
    };
    // A disabled behaviour is found either way. Only an inactive object hides its behaviours, and
    // includeInactive brings them back.
    const Case cases[] = {
        {true, true, false, true},    {true, false, false, true}, {false, true, false, false},
        {false, false, false, false}, {false, true, true, true},  {true, false, true, true},
    };
    for (const Case& c : cases) {
        SceneObject* o = w.CreateObject("A");
        auto* p = o->AddComponent<Idle>();
        p->SetEnabled(c.behaviourEnabled);
        o->SetActive(c.objectActive);
        SCOPED_TRACE(testing::Message() << "active " << c.objectActive << " enabled " << c.behaviourEnabled
                                        << " includeInactive " << c.includeInactive);
        EXPECT_EQ(w.FindObjectOfType<Idle>(c.includeInactive) == p, c.found);
        EXPECT_EQ(w.FindObjectsOfType<Idle>(c.includeInactive),
                  c.found ? std::vector<Idle*>{p} : std::vector<Idle*>{});
        // Removes the object at once, not at the end of a frame, so the next case can find only
        // its own.
        w.DestroyImmediate(o);
    }
}

class RoutineUser : public Behaviour {
public:
    std::vector<std::string> log;
    Routine Child() {
        log.push_back("child-start");
        co_await NextFrame();
        log.push_back("child-end");
    }
    // The value given to co_return becomes the result of the co_await in Main, one frame later.
    RoutineT<int> Value() {
        co_await NextFrame();
        co_return 42;
    }
    Routine Main() {
        log.push_back("main-start");
        co_await Child();
        int v = co_await Value();
        log.push_back("value " + std::to_string(v));
        co_await Seconds(0.5f);
        log.push_back("after-seconds");
    }
    void Tick() { log.push_back("tick"); }
};

TEST_F(LifeCycleTest, Routine_NestedRoutinesAndValuesRunInOrder) {
    SceneObject* o = w.CreateObject("R");
    auto* r = o->AddComponent<RoutineUser>();
    r->StartRoutine(r->Main());
    EXPECT_EQ(r->log, (std::vector<std::string>{"main-start", "child-start"}));
    // StartRoutine has run Main at once up to the wait inside Child. The first step finishes Child
    // and enters Value, the second delivers 42 and begins the half second wait, hence two steps.
    tw.Step(2);
    EXPECT_EQ(r->log, (std::vector<std::string>{"main-start", "child-start", "child-end", "value 42"}));
    tw.StepSeconds(0.6f);
    EXPECT_EQ(r->log.back(), "after-seconds");
}

TEST_F(LifeCycleTest, Routine_StopsOnDeactivationButInvokesSurvive) {
    SceneObject* o = w.CreateObject("R");
    auto* r = o->AddComponent<RoutineUser>();
    r->StartRoutine(r->Main());
    r->Invoke(&RoutineUser::Tick, 0.1f);
    // Deactivation ends the routine, so the count drops to 0, but the pending Invoke stays. Tick
    // therefore still arrives after 0.1 seconds, although the object is inactive.
    o->SetActive(false);
    EXPECT_EQ(w.routines().Count(), 0u);
    tw.StepSeconds(0.2f);
    EXPECT_EQ(r->log.back(), "tick");
}

TEST_F(LifeCycleTest, Time_GameTimeWaitsStandStillAtTimeScaleZero) {
    SceneObject* o = w.CreateObject("R");
    auto* r = o->AddComponent<RoutineUser>();
    r->Invoke(&RoutineUser::Tick, 0.1f);
    // At scale 0 a whole second of steps adds no game time, so the 0.1 second delay does not run
    // out.
    Time::SetTimeScale(0.f);
    tw.StepSeconds(1.f);
    EXPECT_TRUE(r->log.empty());
    // The scale is static, so it is set back to 1, which also lets the pending delay run out
    // within the next 0.2 seconds.
    Time::SetTimeScale(1.f);
    tw.StepSeconds(0.2f);
    EXPECT_EQ(r->log, std::vector<std::string>{"tick"});
}

}  // namespace
}  // namespace eng
