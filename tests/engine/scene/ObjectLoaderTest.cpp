/*
 * Loads JSON scenes, templates and data assets from the fixture folder and checks the objects,
 * references, life cycle order and log messages that result. A fault inside one object costs that
 * object alone, while invalid JSON or excessive nesting refuses the whole file. The probe
 * components write their life cycle calls to one static journal, which the order tests search.
 * Asset root, asset caches and journal are shared between tests, so the fixture sets them before
 * each test and puts root and caches back afterwards.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>

#include "engine/scene/AssetDatabase.h"
#include "engine/scene/AssetPaths.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneManager.h"
#include "tests/engine/scene/SceneTestTypes.h"
#include "tests/support/TestWorld.h"

namespace eng::test {
namespace {

class ObjectLoaderTest : public ::testing::Test {
protected:
    // Types are registered and the root is set before a test loads, since scene files refer to
    // types and assets by name. The caches are emptied so that items cached under another root are
    // not reused, and the journal so that old entries do not count.
    void SetUp() override {
        RegisterSceneTestTypes();
        Assets::SetRoot(FixturePath("scene/assets"));
        AssetDatabase::Clear();
        Resources::Clear();
        TestProbe::journal.clear();
    }
    void TearDown() override {
        // The fixture's mug and spoon name each other; untie them so the leak check sees only real leaks.
        for (const char* item : {"items/Mug", "items/Spoon"})
            if (auto data = AssetDatabase::Load<TestItemData>(item)) data->next.reset();
        // This has to follow the untying, which finds the items through the fixture root and
        // cache. Once the cache is cleared, a load would give new copies and the old pair would
        // keep each other alive.
        Assets::SetRoot(HOMEDAY_ASSETS_DIR);
        AssetDatabase::Clear();
        Resources::Clear();
    }
    bool Load(const std::string& scene) {
        return tw.LoadSceneFile(FixturePath("scene/assets/scenes/" + scene));
    }
    TestWorld tw;
};

TEST_F(ObjectLoaderTest, Load_BuildsObjectsFieldsReferencesAndTemplates) {
    ASSERT_TRUE(Load("Good.json"));
    EXPECT_EQ(tw.log().ErrorCount(), 0);
    SceneObject* player = tw.Find("Player");
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->tag, "Player");
    EXPECT_EQ(player->layer(), 5);
    EXPECT_NEAR(player->transform().position().z, 3.f, 1e-5f);
    EXPECT_NEAR(player->transform().eulerAngles().y, 90.f, 1e-3f);
    auto* probe = player->GetComponent<TestProbe>();
    ASSERT_NE(probe, nullptr);
    EXPECT_FLOAT_EQ(probe->speed, 4.5f);
    EXPECT_EQ(probe->kind, TestKind::Small);
    EXPECT_EQ(probe->numbers, (std::vector<int>{1, 2, 3}));
    SceneObject* door = tw.Find("World/Door");
    ASSERT_NE(door, nullptr);
    // A reference given as a path in the file resolves to the object itself, and one to a
    // component resolves to the component on that object.
    EXPECT_EQ(probe->target.Get(), door);
    EXPECT_EQ(probe->peer.Get(), door->GetComponent<TestProbe>());
    ASSERT_TRUE(probe->item);
    EXPECT_EQ(probe->item->value, 3);
    EXPECT_EQ(probe->item->kind, TestKind::Large);
    ASSERT_TRUE(probe->item->next);
    EXPECT_EQ(probe->item->next->kind, TestKind::Odd) << "enums load by number too";
    EXPECT_EQ(probe->item->next->next, probe->item) << "assets that name each other share one instance";

    SceneObject* badge = tw.Find("HudBadge");
    ASSERT_NE(badge, nullptr);
    auto* badgeProbe = badge->GetComponent<TestProbe>();
    SceneObject* icon = tw.Find("HudBadge/Icon");
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(badgeProbe->target.Get(), icon) << "paths inside a template resolve from its root";
    EXPECT_EQ(icon->GetComponent<TestProbe>()->label, "hud-icon");
    EXPECT_EQ(icon->GetComponent<TestProbe>()->target.Get(), player)
        << "override references resolve in the scene";
}

TEST_F(ObjectLoaderTest, Load_StartRunsAfterEveryObjectOfTheLoadAwoke) {
    ASSERT_TRUE(Load("Good.json"));
    auto& j = TestProbe::journal;
    auto firstStart = std::find_if(j.begin(), j.end(), [](auto& s) { return s.ends_with(".Start"); });
    EXPECT_EQ(firstStart, j.end()) << "no Start before the first frame";
    tw.Step();
    firstStart = std::find_if(j.begin(), j.end(), [](auto& s) { return s.ends_with(".Start"); });
    // Despite its name this finds the last OnEnable, by searching from the back.
    auto lastAwake = std::find_if(j.rbegin(), j.rend(), [](auto& s) { return s.ends_with(".OnEnable"); });
    ASSERT_NE(firstStart, j.end());
    // The base of a reverse iterator points one past the element found, so both sides carry an
    // extra 1. With the last OnEnable at index 5 and the first Start at 6, this compares 6 < 7.
    EXPECT_LT(std::distance(j.begin(), lastAwake.base()), std::distance(j.begin(), firstStart) + 1);
    EXPECT_EQ(std::count(j.begin(), j.end(), "door.Awake"), 0) << "an inactive object does not awake";
}

// A broken scene file and the text that the log must contain after loading it.
struct ErrorCase {
    const char* file;
    const char* expected;
};

// Inheriting the fixture gives each case its own world and cleared caches, so log lines from one
// file cannot satisfy another.
class ObjectLoaderErrorTest : public ObjectLoaderTest, public ::testing::WithParamInterface<ErrorCase> {};

TEST_P(ObjectLoaderErrorTest, Load_ReportsFileAndPathAndSkipsTheObject) {
    const ErrorCase& c = GetParam();
    // The result is left unchecked because a fault in one object does not fail the load; the log
    // and the surviving objects are what count.
    Load(c.file);
    EXPECT_TRUE(tw.log().Saw(c.expected)) << "missing: " << c.expected;
    EXPECT_EQ(tw.Find("A"), nullptr) << "the faulty object is skipped";
    EXPECT_NE(tw.Find("Survivor"), nullptr) << "the rest of the scene loads";
}

// Each message leads from the file through the JSON path to the faulty entry, counting from 0. For
// BadAsset.json the message names the asset's file, where the fault lies, not the scene that
// refers to it.
INSTANTIATE_TEST_SUITE_P(
    Cases, ObjectLoaderErrorTest,
    ::testing::Values(
        ErrorCase{
            "UnknownType.json",
            "scenes/UnknownType.json: objects[0].components[0].type: unknown component type \"NoSuchThing\""},
        ErrorCase{"UnknownField.json",
                  "scenes/UnknownField.json: objects[0].components[0].sped: unknown field \"sped\""},
        ErrorCase{"WrongType.json",
                  "scenes/WrongType.json: objects[0].components[0].speed: expected a number, got a string"},
        ErrorCase{"UnresolvedRef.json",
                  "scenes/UnresolvedRef.json: objects[0].components[0].target: unresolved reference "
                  "\"Nowhere/Else\""},
        ErrorCase{"UnknownEnum.json",
                  "scenes/UnknownEnum.json: objects[0].components[0].kind: unknown TestKind \"Huge\""},
        ErrorCase{"UnknownTemplate.json",
                  "scenes/UnknownTemplate.json: objects[0].template: unknown template \"Panels/Missing\""},
        ErrorCase{"BadAsset.json", "data/items/BadField.json: valeu: unknown field \"valeu\""},
        ErrorCase{"OverrideNumberPath.json",
                  "scenes/OverrideNumberPath.json: objects[0].overrides[0]: \"path\" and "
                  "\"component\" must be strings"},
        ErrorCase{"OverrideNumberComponent.json",
                  "scenes/OverrideNumberComponent.json: objects[0].overrides[0]: "
                  "\"path\" and \"component\" must be strings"}),
    [](const auto& info) {
        // GoogleTest allows only letters, digits and underscores in these names, so the extension
        // is cut: "UnknownType.json" becomes "UnknownType".
        return std::string(info.param.file).substr(0, std::string(info.param.file).find('.'));
    });

TEST_F(ObjectLoaderTest, Load_InstanceOverridesReplaceTheTemplatesReferenceLists) {
    ASSERT_TRUE(Load("RosterOverrides.json"));
    EXPECT_EQ(tw.log().ErrorCount(), 0);
    // The second argument pulls the object out of an entry, so one helper serves both plain
    // references and structs that hold one. An unresolved entry becomes "null", which shows up in
    // the comparison instead of crashing.
    auto names = [](const auto& refs, auto get) {
        std::vector<std::string> out;
        for (auto& r : refs)
            out.push_back(get(r) ? get(r)->name : "null");
        return out;
    };
    auto ref = [](const Ref<SceneObject>& r) { return r.Get(); };
    auto link = [](const TestLink& l) { return l.target.Get(); };
    struct Case {
        const char* instance;
        std::vector<std::string> members, links;
        const char* lead;
    };
    // An override replaces the list as a whole. Kept shows members A and B; Shorter ends with P5
    // alone, where a merge by index would have left B behind it. Its links become empty, so an
    // empty list counts as a value too, while its lead is still B.
    for (const Case& c : {Case{"Longer", {"P1", "P2", "P3", "P4", "P5"}, {"P1", "P2", "P3"}, "P4"},
                          Case{"Shorter", {"P5"}, {}, "B"}, Case{"Kept", {"A", "B"}, {"A"}, "B"}}) {
        SCOPED_TRACE(c.instance);
        SceneObject* o = tw.Find(c.instance);
        ASSERT_NE(o, nullptr);
        auto* roster = o->GetComponent<TestRoster>();
        ASSERT_NE(roster, nullptr);
        EXPECT_EQ(names(roster->members, ref), c.members);
        EXPECT_EQ(names(roster->links, link), c.links);
        ASSERT_TRUE(roster->lead()) << "a reference behind a setter resolves too";
        EXPECT_EQ(roster->lead()->name, c.lead);
    }
}

TEST_F(ObjectLoaderTest, Load_InvalidJsonFailsTheWholeSceneWithItsFile) {
    // Unlike a fault in one object, text that does not parse leaves nothing to skip to, so the
    // load itself returns false.
    EXPECT_FALSE(Load("BadJson.json"));
    EXPECT_TRUE(tw.log().Saw("scenes/BadJson.json: invalid JSON"));
}

TEST_F(ObjectLoaderTest, Load_AHostileFileIsRefusedWholeWithItsFileAndLimit) {
    const auto deep = std::filesystem::path(tw.dataDir()) / "DeepChildren.json";
    {
        std::ofstream out(deep);
        out << R"({"objects": [)";
        // Each turn opens an object and its child list, and the next loop closes the same number.
        // The text is therefore well-formed JSON, and only its 20000 levels, against a limit of
        // 64, can cause the refusal.
        for (int i = 0; i < 20000; ++i)
            out << R"({"name": "A", "children": [)";
        for (int i = 0; i < 20000; ++i)
            out << "]}";
        out << "]}";
    }
    struct Case {
        std::string file;
        const char* expected;
    } cases[] = {
        {FixturePath("scene/assets/scenes/HugeNumber.json"), "scenes/HugeNumber.json: invalid JSON: "},
        {deep.string(), "DeepChildren.json: nested deeper than 64 levels"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        EXPECT_FALSE(tw.LoadSceneFile(c.file));
        EXPECT_TRUE(tw.log().Saw(c.expected)) << "missing: " << c.expected;
        // Refusal is complete: not even the outermost object, also named "A", is created.
        EXPECT_EQ(tw.Find("A"), nullptr);
    }
}

TEST_F(ObjectLoaderTest, Load_AValueItsFieldCannotHoldIsClampedWithAWarning) {
    ASSERT_TRUE(Load("OutOfRange.json"));
    SceneObject* a = tw.Find("A");
    ASSERT_NE(a, nullptr) << "the object still loads";
    // 1e39 is beyond the largest float, about 3.4e38, so a plain conversion would put infinity
    // into the transform.
    EXPECT_TRUE(std::isfinite(a->transform().localPosition().x));
    auto* probe = a->GetComponent<TestProbe>();
    ASSERT_NE(probe, nullptr);
    EXPECT_EQ(probe->speed, -std::numeric_limits<float>::max());
    // 4294967296 is 2^32, which would wrap to 0 if cut to 32 bits; it becomes the largest int
    // instead. The -5 beside it is in range and stays.
    EXPECT_EQ(probe->numbers, (std::vector<int>{std::numeric_limits<int>::max(), -5}));
    for (const char* warning :
         {"scenes/OutOfRange.json: objects[0].transform.position[0]: 1e+39 is out of range",
          "objects[0].components[0].speed: -1e+39 is out of range",
          "objects[0].components[0].numbers[0]: 4294967296 is out of range; clamped to 2147483647"})
        EXPECT_TRUE(tw.log().Saw(warning)) << "missing: " << warning;
}

TEST_F(ObjectLoaderTest, Load_ATemplateThatIncludesItselfStopsAtTheObjectBudget) {
    // Three copies of itself per level would be 3^16 objects before the nesting limit.
    Load("SelfInclusion.json");
    // The budget counts objects across the whole load, so it ends wide growth that the depth limit
    // alone would let through: 3^16 is about 43 million.
    EXPECT_TRUE(tw.log().Saw("more than 50000 objects in one load"));
    EXPECT_LE(tw.world().FindObjectsOfType<Transform>(true).size(), 50000u);
}

TEST_F(ObjectLoaderTest, Resources_InstantiateAwakesBeforeReturningUnderTheParent) {
    SceneObject* parent = tw.world().CreateObject("Canvas");
    SceneObject* badge = Resources::Instantiate("Panels/Badge", &parent->transform());
    ASSERT_NE(badge, nullptr);
    EXPECT_EQ(badge->transform().parent(), &parent->transform());
    // No frame has been stepped, so these calls ran inside Instantiate. The parent object comes
    // before its child, and each object is enabled right after its own Awake.
    EXPECT_EQ(TestProbe::journal,
              (std::vector<std::string>{"badge.Awake", "badge.OnEnable", "icon.Awake", "icon.OnEnable"}));
    // An unknown template returns null and logs, so callers have to check the result.
    EXPECT_EQ(Resources::Instantiate("Panels/Nope"), nullptr);
    EXPECT_TRUE(tw.log().Saw("unknown template \"Panels/Nope\""));
}

TEST_F(ObjectLoaderTest, Asset_CloneIsPrivateButSharesReferencedAssets) {
    auto mug = AssetDatabase::Load<TestItemData>("items/Mug");
    ASSERT_TRUE(mug);
    EXPECT_EQ(AssetDatabase::Load<TestItemData>("items/Mug"), mug) << "loaded once, shared";
    auto copy = mug->Clone<TestItemData>();
    ASSERT_TRUE(copy);
    copy->value = 99;
    EXPECT_EQ(mug->value, 3);
    // The copy points at the same next item as the original, so changing something through that
    // pointer would affect every holder of the shared asset.
    EXPECT_EQ(copy->next, mug->next);
}

TEST_F(ObjectLoaderTest, Scene_UnloadDisablesEverythingThenDestroysAndKeepsPersistentObjects) {
    ASSERT_TRUE(Load("Good.json"));
    tw.Step();
    SceneObject* keeper = tw.world().CreateObject("Keeper");
    keeper->AddComponent<TestProbe>()->label = "keeper";
    // The mark must be set before the next load, which clears away the objects that lack it.
    tw.world().DontDestroyOnLoad(keeper);
    // A Ref turns false once its object is destroyed, so it can be tested after the unload, when a
    // raw pointer to the player would dangle.
    Ref<SceneObject> keep(keeper), player(tw.Find("Player"));
    // Only calls made from the second load onwards are of interest, so the start-up entries are
    // dropped.
    TestProbe::journal.clear();
    // This file holds an unknown component type, yet the load succeeds because only the faulty
    // object is skipped.
    ASSERT_TRUE(Load("UnknownType.json"));
    EXPECT_TRUE(keep);
    EXPECT_FALSE(player);
    auto& j = TestProbe::journal;
    auto lastDisable = std::find_if(j.rbegin(), j.rend(), [](auto& s) { return s.ends_with(".OnDisable"); });
    auto firstDestroy = std::find_if(j.begin(), j.end(), [](auto& s) { return s.ends_with(".OnDestroy"); });
    ASSERT_NE(firstDestroy, j.end());
    // The left side is one past the last OnDisable. If that sits at index 3, the first OnDestroy
    // may come at 4 at the earliest, so no object is destroyed while another has yet to be
    // disabled.
    EXPECT_LE(std::distance(j.begin(), lastDisable.base()), std::distance(j.begin(), firstDestroy));
    EXPECT_EQ(std::count(j.begin(), j.end(), "keeper.OnDisable"), 0);
}

}  // namespace
}  // namespace eng::test
