/*
 * Supplies the small asset, component and struct types that scene tests load from JSON. Each type
 * lists its fields in Reflect under the keys used in the files, and RegisterSceneTestTypes makes
 * the types known by name, which has to happen before a load.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/core/CoreTypes.h"
#include "engine/core/Reflection.h"
#include "engine/core/World.h"

namespace eng::test {

// The values start at 1 and leave a gap, so a loader that mixed up an entry's position with its
// number would be caught.
enum class TestKind : int { Small = 1, Large = 2, Odd = 7 };

/// A data asset that names another, to show shared loading and cycles.
class TestItemData : public DataAsset {
public:
    int value = 0;
    TestKind kind = TestKind::Small;
    // Owning pointers let two items keep each other alive, so a test that loads such a pair must
    // reset one of them.
    std::shared_ptr<TestItemData> next;
    // The defaults passed here repeat the member initialisers, so change both together.
    static void Reflect(FieldTable<TestItemData>& f) {
        f.Add("value", &TestItemData::value, 0)
            .Add("kind", &TestItemData::kind, TestKind::Small)
            .Add("next", &TestItemData::next);
    }
};

/// Records its life cycle in a shared journal.
class TestProbe : public Behaviour {
public:
    std::string label;
    float speed = 1.f;
    TestKind kind = TestKind::Small;
    std::vector<int> numbers;
    Ref<SceneObject> target;
    Ref<TestProbe> peer;
    std::shared_ptr<TestItemData> item;
    // One list serves all probes in the test program and outlives each world, so tests must clear
    // it before relying on its contents.
    static inline std::vector<std::string> journal;

    static void Reflect(FieldTable<TestProbe>& f) {
        f.Add("label", &TestProbe::label)
            .Add("speed", &TestProbe::speed, 1.f)
            .Add("kind", &TestProbe::kind, TestKind::Small)
            .Add("numbers", &TestProbe::numbers)
            .Add("target", &TestProbe::target)
            .Add("peer", &TestProbe::peer)
            .Add("item", &TestProbe::item);
    }

protected:
    // The label is read when the call runs, so an entry such as "badge.Awake" also proves that
    // fields are filled before Awake.
    void Awake() override { journal.push_back(label + ".Awake"); }
    void OnEnable() override { journal.push_back(label + ".OnEnable"); }
    void Start() override { journal.push_back(label + ".Start"); }
    void OnDisable() override { journal.push_back(label + ".OnDisable"); }
    void OnDestroy() override { journal.push_back(label + ".OnDestroy"); }
};

/// One entry of a list of reflected structs that hold references.
struct TestLink {
    Ref<SceneObject> target;
    static void Reflect(FieldTable<TestLink>& f) { f.Add("target", &TestLink::target); }
};

/// Lists of references, and one behind a setter, for templates whose instances replace them.
class TestRoster : public Behaviour {
public:
    std::vector<Ref<SceneObject>> members;
    std::vector<TestLink> links;
    Ref<SceneObject> lead() const { return _lead; }
    void SetLead(Ref<SceneObject> o) { _lead = o; }

    static void Reflect(FieldTable<TestRoster>& f) {
        // The lead is registered through its getter and setter, so a resolved reference has to be
        // passed to SetLead, not written into a field.
        f.Add("members", &TestRoster::members)
            .Add("links", &TestRoster::links)
            .AddProperty<Ref<SceneObject>>("lead", &TestRoster::lead, &TestRoster::SetLead,
                                           Ref<SceneObject>());
    }

private:
    Ref<SceneObject> _lead;
};

inline void RegisterSceneTestTypes() {
    // The static belongs to an inline function and is shared by all files that include it, so
    // types are registered once however many fixtures call this.
    static bool done = false;
    if (done) return;
    done = true;
    RegisterCoreTypes();
    // The names and numbers repeat the enum by hand; a new enumerator needs an entry here before
    // files can use its name.
    RegisterEnum<TestKind>("TestKind", {{"Small", 1}, {"Large", 2}, {"Odd", 7}});
    TypeRegistry::Instance().Register<TestItemData>("TestItemData");
    TypeRegistry::Instance().Register<TestProbe, Behaviour>("TestProbe");
    TypeRegistry::Instance().Register<TestLink>("TestLink");
    TypeRegistry::Instance().Register<TestRoster, Behaviour>("TestRoster");
}

}  // namespace eng::test
