/*
 * Plays scripted actions at chosen points of chosen frames and compares the exact list of life
 * cycle hooks that results. A Row holds a set-up, three maps from frame number to action, and the
 * expected lines. The Driver component runs the actions from its Update, its LateUpdate or a
 * routine, while probes report their hooks through Note. The global g_frame ties it together: the
 * test loop sets it before each step, and both the driver's lookups and Note read it.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Reflection.h"
#include "engine/core/World.h"
#include "engine/scene/AssetPaths.h"
#include "engine/scene/BuildSettings.h"
#include "engine/scene/SceneManager.h"
#include "tests/support/TestWorld.h"

namespace eng {
namespace {

// Hooks by frame, "<frame> <label>.<hook>"; frame 0 is the set-up before the first frame.
int g_frame = 0;
// Compared whole at the end of a row. It outlives each test, so SetUp clears it.
std::vector<std::string> g_hooks;

// Drops whatever happens in frame 0, so a row lists no set-up hooks. A probe created active by
// setUp first shows up as "1 q.Start", its Awake and OnEnable being past.
void Note(const std::string& what) {
    if (g_frame > 0) g_hooks.push_back(std::to_string(g_frame) + " " + what);
}

class LifeCycleProbe : public Behaviour {
public:
    std::string label = "p";
    // Together with the registration in SetUp, this lets a loaded scene create probes and label
    // them, as with "old" and "new" in the scene row.
    static void Reflect(FieldTable<LifeCycleProbe>& f) { f.Add("label", &LifeCycleProbe::label); }

protected:
    void Awake() override { Note(label + ".Awake"); }
    void OnEnable() override { Note(label + ".OnEnable"); }
    void Start() override { Note(label + ".Start"); }
    void Update() override { Note(label + ".Update"); }
    void LateUpdate() override { Note(label + ".LateUpdate"); }
    void OnDisable() override { Note(label + ".OnDisable"); }
    void OnDestroy() override { Note(label + ".OnDestroy"); }
};

class Marker : public Behaviour {};

using Action = std::function<void(World&)>;

/// Created before everything else and kept across loads, so its hooks run first: it plays a row's actions.
class Driver : public Behaviour {
public:
    std::map<int, Action> onUpdate, onLateUpdate, onRoutine;
    // Never ends: it plays the action of the current frame, then waits for the next one. It is
    // started while g_frame is 0, where the rows have no entry. Its turn falls between Update and
    // LateUpdate, which is why a probe added here in frame 1 misses that Update but gets that
    // LateUpdate.
    Routine EveryFrameAfterUpdate() {
        for (;;) {
            if (auto it = onRoutine.find(g_frame); it != onRoutine.end()) it->second(world());
            co_await NextFrame();
        }
    }

protected:
    void Update() override { Play(onUpdate); }
    void LateUpdate() override { Play(onLateUpdate); }

private:
    // Frames are matched exactly, and a frame without an entry does nothing.
    void Play(std::map<int, Action>& actions) {
        if (auto it = actions.find(g_frame); it != actions.end()) it->second(world());
    }
};

LifeCycleProbe* AddProbe(SceneObject& o, const std::string& label) {
    // Labelled before it can awake.
    LifeCycleProbe* p;
    {
        // On an active object AddComponent would run Awake and OnEnable at once, under the default
        // label. The scope holds them back, and the inner block closes it before ActivateTree lets
        // them run. On an inactive object the probe stays silent even then.
        World::ConstructionScope scope(o.world());
        p = o.AddComponent<LifeCycleProbe>();
        p->label = label;
    }
    o.world().ActivateTree(o);
    return p;
}

// The object is active for a moment, but it has no components yet, so no hook can run.
SceneObject* CreateInactive(World& w, const std::string& name) {
    SceneObject* o = w.CreateObject(name);
    o->SetActive(false);
    return o;
}

// Notes which of three lookups succeed. With a live Q that carries a Marker the line is "read:
// Find GetComponent FindObjectOfType"; once Q is gone it is just "read:".
void Read(World& w) {
    std::string found;
    SceneObject* q = w.Find("Q");
    if (q) found += " Find";
    if (q && q->GetComponent<LifeCycleProbe>()) found += " GetComponent";
    if (w.FindObjectOfType<Marker>()) found += " FindObjectOfType";
    Note("read:" + found);
}

// Rows fills these fields by position, and the three maps share one type, so only their order
// tells them apart. An empty map plays nothing.
struct Row {
    const char* name;
    int frames;
    Action setUp;
    std::map<int, Action> onUpdate, onLateUpdate, onRoutine;
    std::vector<std::string> hooks;
};

// The expected lists show a pattern: a probe woken during Update, or by the routine after it, gets
// Start and LateUpdate in that frame but its first Update in the next. One added during LateUpdate
// still starts in that frame, yet misses that LateUpdate too.
std::vector<Row> Rows() {
    return {
        {"CreatedInactiveStaysSilentEvenWhenDestroyed",
         3,
         {},
         {{1,
           [](World& w) {
               // The child is active itself but sits under an inactive parent, so it stays silent
               // as well. Neither probe has had its Awake by frame 2, so destroying them runs no
               // OnDisable or OnDestroy.
               SceneObject* a = CreateInactive(w, "A");
               AddProbe(*a, "a");
               SceneObject* child = w.CreateObject("Child", &a->transform());
               AddProbe(*child, "child");
           }},
          {2, [](World& w) { w.Destroy(w.FindIncludingInactive("A")); }}},
         {},
         {},
         {}},
        {"ActivatedInUpdateStartsBeforeLateUpdate",
         3,
         [](World& w) { AddProbe(*CreateInactive(w, "A"), "a"); },
         {{2, [](World& w) { w.FindIncludingInactive("A")->SetActive(true); }}},
         {},
         {},
         {"2 a.Awake", "2 a.OnEnable", "2 a.Start", "2 a.LateUpdate", "3 a.Update", "3 a.LateUpdate"}},
        {"EnabledInUpdateStartsInTheSameFrame",
         2,
         [](World& w) { AddProbe(*w.CreateObject("A"), "a")->SetEnabled(false); },
         {{1, [](World& w) { w.Find("A")->GetComponent<LifeCycleProbe>()->SetEnabled(true); }}},
         {},
         {},
         {"1 a.OnEnable", "1 a.Start", "1 a.LateUpdate", "2 a.Update", "2 a.LateUpdate"}},
        {"AddedAtRunTimeInUpdate",
         2,
         [](World& w) { w.CreateObject("A"); },
         {{1, [](World& w) { AddProbe(*w.Find("A"), "a"); }}},
         {},
         {},
         {"1 a.Awake", "1 a.OnEnable", "1 a.Start", "1 a.LateUpdate", "2 a.Update", "2 a.LateUpdate"}},
        {"AddedFromARoutineAfterUpdate",
         2,
         [](World& w) { w.CreateObject("A"); },
         {},
         {},
         {{1, [](World& w) { AddProbe(*w.Find("A"), "a"); }}},
         {"1 a.Awake", "1 a.OnEnable", "1 a.Start", "1 a.LateUpdate", "2 a.Update", "2 a.LateUpdate"}},
        {"AddedInLateUpdateStartsBeforeTheFrameEnds",
         2,
         [](World& w) { w.CreateObject("A"); },
         {},
         {{1, [](World& w) { AddProbe(*w.Find("A"), "a"); }}},
         {},
         {"1 a.Awake", "1 a.OnEnable", "1 a.Start", "2 a.Update", "2 a.LateUpdate"}},
        {"DestroyedDuringIterationMissesItsTurnAndGoesBeforeTheFrameEnds",
         2,
         [](World& w) { AddProbe(*w.CreateObject("Q"), "q"); },
         {{2, [](World& w) { w.Destroy(w.Find("Q")); }}},
         {},
         {},
         {"1 q.Start", "1 q.Update", "1 q.LateUpdate", "2 q.OnDisable", "2 q.OnDestroy"}},
        {"DestroyedThenReadInTheSameMethodIsStillFound",
         3,
         [](World& w) {
             SceneObject* q = w.CreateObject("Q");
             AddProbe(*q, "q");
             q->AddComponent<Marker>();
         },
         {{2,
           [](World& w) {
               // Destroy takes effect only at the end of the frame, so the read right after it
               // still finds the object. By frame 3 nothing is found.
               w.Destroy(w.Find("Q"));
               Read(w);
           }},
          {3, [](World& w) { Read(w); }}},
         {},
         {},
         {"1 q.Start", "1 q.Update", "1 q.LateUpdate", "2 read: Find GetComponent FindObjectOfType",
          "2 q.OnDisable", "2 q.OnDestroy", "3 read:"}},
        {"SceneLoadedFromUpdateCompletesInTheNextFrame",
         3,
         [](World& w) { w.System<SceneSystem>().LoadNow(0); },
         {{2, [](World&) { SceneManager::LoadScene(1); }}},
         {},
         {},
         {"1 old.Start", "1 old.Update", "1 old.LateUpdate", "2 old.Update", "2 old.LateUpdate",
          "2 old.OnDisable", "2 old.OnDestroy", "3 new.Awake", "3 new.OnEnable", "3 sceneLoaded New",
          "3 new.Start", "3 new.Update", "3 new.LateUpdate"}},
    };
}

class LifeCycleTableTest : public ::testing::TestWithParam<Row> {
protected:
    void SetUp() override {
        // SetUp runs once per row while the registry is one shared instance, so the type is
        // registered only the first time.
        static bool registered = false;
        if (!registered) {
            registered = true;
            TypeRegistry::Instance().Register<LifeCycleProbe>("LifeCycleProbe");
        }
        // The root is changed before the reload, so that the build settings are read again with
        // the fixture folder in place.
        Assets::SetRoot(test::FixturePath("core/assets"));
        BuildSettings::Reload();
        g_frame = 0;
        g_hooks.clear();
    }
    void TearDown() override {
        // Root and settings are global, so the usual ones are put back for tests that run later in
        // the same process.
        Assets::SetRoot(HOMEDAY_ASSETS_DIR);
        BuildSettings::Reload();
    }
};

TEST_P(LifeCycleTableTest, LifeCycle_HooksRunInThisOrderByFrame) {
    const Row& row = GetParam();
    test::TestWorld tw;
    World& w = tw.world();
    SceneObject* driverObject = w.CreateObject("Driver");
    w.DontDestroyOnLoad(driverObject);
    auto* driver = driverObject->AddComponent<Driver>();
    driver->onUpdate = row.onUpdate;
    driver->onLateUpdate = row.onLateUpdate;
    driver->onRoutine = row.onRoutine;
    driver->StartRoutine(driver->EveryFrameAfterUpdate());
    // Puts scene loads into the same list as the hooks, which fixes their place: after OnEnable of
    // the new probe and before its Start.
    SceneManager::sceneLoaded.Attach(driver, [](int, std::string name) { Note("sceneLoaded " + name); });
    // The first row has an empty function here, and calling an empty std::function throws.
    if (row.setUp) row.setUp(w);
    for (g_frame = 1; g_frame <= row.frames; ++g_frame)
        tw.Step();
    // Compared while the world still exists, so hooks that run as it is torn down cannot count.
    // SetUp clears any such lines before the next row.
    EXPECT_EQ(g_hooks, row.hooks);
}

// The row name is used unchanged as the test name, so it has to be unique and made of letters,
// digits and underscores only.
INSTANTIATE_TEST_SUITE_P(Rows, LifeCycleTableTest, ::testing::ValuesIn(Rows()),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace eng
