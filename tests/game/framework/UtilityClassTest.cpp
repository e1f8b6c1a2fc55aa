/*
 * Checks the static helpers of UtilityClass and a few of its neighbours against a stepped test
 * world and a preferences store. The item store tests follow one path: JSON text under SaveKey is
 * read by LoadData into the static saveData, changed by SetItemState and written back by SaveData.
 * saveData and the preferences are static state, so the order of calls inside a test decides what
 * the next check sees. The other tests cover text and canvas arithmetic, seeded shuffling,
 * platform overrides, dropping an object near the player and the scene singleton.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>

#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/Reachability.h"
#include "engine/render/Application.h"
#include "game/framework/Constants.h"
#include "game/framework/GameManager.h"
#include "game/framework/ParticlesManager.h"
#include "game/framework/PlayerReferenceManager.h"
#include "game/framework/UserPrefs.h"
#include "game/framework/UtilityClass.h"
#include "tests/game/framework/ServicesTestSupport.h"

namespace game::test {
namespace {

using eng::Preferences;

class UtilityClassTest : public ServicesTest {};

TEST_F(UtilityClassTest, ItemStore_AbsentIdIsLockedAndSettingTwiceKeepsOneEntry) {
    EXPECT_EQ(UtilityClass::GetItemState("Cap_01"), ItemState::Locked) << "nothing loaded yet";
    UtilityClass::LoadData();
    ASSERT_TRUE(UtilityClass::saveData);
    EXPECT_TRUE(UtilityClass::saveData->items.empty());
    EXPECT_EQ(UtilityClass::GetItemState("Cap_01"), ItemState::Locked) << "not in the document";

    // Three calls on two ids must leave two entries: the second call for Cap_01 changes its entry
    // in place, which is why Cap_01 still comes first in the text saved below.
    UtilityClass::SetItemState("Cap_01", ItemState::Unlocked);
    UtilityClass::SetItemState("Dog_02", ItemState::Default);
    UtilityClass::SetItemState("Cap_01", ItemState::Selected);
    ASSERT_EQ(UtilityClass::saveData->items.size(), 2u);
    EXPECT_EQ(UtilityClass::GetItemState("Cap_01"), ItemState::Selected);
    EXPECT_EQ(UtilityClass::GetItemState("cap_01"), ItemState::Locked) << "ids compare exactly";
    EXPECT_FALSE(Preferences::HasKey(UtilityClass::SaveKey)) << "setting does not write";

    UtilityClass::SaveData();
    // The states are stored as numbers, Selected as 0 and Default as 3, so renumbering ItemState
    // would change the meaning of documents that players already have.
    EXPECT_EQ(Preferences::GetString(UtilityClass::SaveKey),
              R"({"items":[{"itemId":"Cap_01","state":0},{"itemId":"Dog_02","state":3}]})");
    // Dropping the copy in memory makes the next check depend on what LoadData reads back from the
    // preferences.
    UtilityClass::saveData.reset();
    UtilityClass::LoadData();
    EXPECT_EQ(UtilityClass::GetItemState("Dog_02"), ItemState::Default);
}

TEST_F(UtilityClassTest, ItemStore_ReadsStoredDocuments) {
    struct Case {
        const char* name;
        const char* text;
        const char* id;
        ItemState expected;
        size_t entries;
    } cases[] = {
        {"first of two entries wins", R"({"items":[{"itemId":"A","state":1},{"itemId":"A","state":0}]})", "A",
         ItemState::Unlocked, 2},
        {"no items member", R"({})", "A", ItemState::Locked, 0},
        {"null document", "null", "A", ItemState::Locked, 0},
        {"spaced text", R"({ "items" : [ { "state" : 3, "itemId" : "B" } ] })", "B", ItemState::Default, 1},
    };
    // LoadData runs again on each pass with saveData still set from the pass before, so it has to
    // replace the old entries and not add to them.
    for (const auto& c : cases) {
        Preferences::SetString(UtilityClass::SaveKey, c.text);
        UtilityClass::LoadData();
        EXPECT_EQ(UtilityClass::GetItemState(c.id), c.expected) << c.name;
        EXPECT_EQ(UtilityClass::saveData->items.size(), c.entries) << c.name;
        EXPECT_FALSE(Preferences::HasKey(UtilityClass::DamagedSaveKey)) << c.name;
    }
    // Writing goes to the first of the duplicates too.
    Preferences::SetString(UtilityClass::SaveKey, cases[0].text);
    UtilityClass::LoadData();
    UtilityClass::SetItemState("A", ItemState::Default);
    EXPECT_EQ(UtilityClass::saveData->items[0].state, ItemState::Default);
    // The stored state 0 reads back as Selected and stays untouched, because lookup and writing
    // both stop at the first entry with a matching id.
    EXPECT_EQ(UtilityClass::saveData->items[1].state, ItemState::Selected);
}

TEST_F(UtilityClassTest, ItemStore_UnreadableTextIsKeptAsideAndTheStoreStartsEmpty) {
    // The five texts fail at different depths: cut off before its closing brackets, not JSON, a
    // string where the list belongs, an array at the top, and a number as itemId.
    for (const char* text : {R"({"items":[{"itemId":"Hat","state":1})", "not json", R"({"items":"Hat"})",
                             R"([1,2])", R"({"items":[{"itemId":5,"state":1}]})"}) {
        // Without this the copy left by the previous text could hide a pass that put nothing
        // aside.
        Preferences::DeleteKey(UtilityClass::DamagedSaveKey);
        Preferences::SetString(UtilityClass::SaveKey, text);
        // The log keeps counting across passes, so each text is judged by the difference: exactly
        // one more error.
        int errorsBefore = tw.log().ErrorCount();
        UtilityClass::LoadData();
        ASSERT_TRUE(UtilityClass::saveData) << text;
        EXPECT_TRUE(UtilityClass::saveData->items.empty()) << text;
        EXPECT_EQ(Preferences::GetString(UtilityClass::DamagedSaveKey), text);
        EXPECT_EQ(tw.log().ErrorCount(), errorsBefore + 1) << text;
    }
    // The next save replaces the document but the damaged text stays recoverable.
    UtilityClass::SetItemState("Hat", ItemState::Unlocked);
    UtilityClass::SaveData();
    EXPECT_EQ(Preferences::GetString(UtilityClass::SaveKey), R"({"items":[{"itemId":"Hat","state":1}]})");
    // The loop ends with the numeric itemId, so that is the damaged text still on hand after the
    // good save.
    EXPECT_EQ(Preferences::GetString(UtilityClass::DamagedSaveKey), R"({"items":[{"itemId":5,"state":1}]})");
}

TEST_F(UtilityClassTest, ItemStore_NeverOverwritesTheStoredDocumentWithoutLoadingIt) {
    const char* stored = R"({"items":[{"itemId":"Cat","state":1}]})";
    Preferences::SetString(UtilityClass::SaveKey, stored);
    // Nothing has been loaded at this point, so saving must leave the stored text alone instead of
    // replacing it with an empty list.
    UtilityClass::SaveData();
    EXPECT_EQ(Preferences::GetString(UtilityClass::SaveKey), stored);
    // Setting an item before any load has to read the stored document first. That is how Cat
    // survives next to Dog in the text written below.
    UtilityClass::SetItemState("Dog", ItemState::Unlocked);
    UtilityClass::SaveData();
    EXPECT_EQ(Preferences::GetString(UtilityClass::SaveKey),
              R"({"items":[{"itemId":"Cat","state":1},{"itemId":"Dog","state":1}]})");
}

// The first character gets no space, and neighbouring capitals are split one by one, so BedRoomTV
// ends in "T V".
TEST_F(UtilityClassTest, AddSpacesBeforeCapitals_SpacesEveryLaterCapital) {
    struct Case {
        const char* in;
        const char* out;
    } cases[] = {
        {"", ""}, {"A", "A"}, {"Sofa", "Sofa"}, {"BedRoomTV", "Bed Room T V"}, {"livingRoom", "living Room"}};
    for (const auto& c : cases)
        EXPECT_EQ(CONSTANTS::AddSpacesBeforeCapitals(c.in), c.out) << c.in;
}

// The expected sizes fit one scale for both axes, the larger of 1920 / width and 1080 / height.
// For 1536 x 2048 that is max(1.25, 0.53) = 1.25, giving 1920 x 2560; for 2400 x 1080 it is
// max(0.8, 1) = 1, which leaves the size as it is.
TEST_F(UtilityClassTest, EffectiveCanvasResolution_IsTheScreenInReferenceCanvasUnits) {
    struct Case {
        float w, h, ew, eh;
    } cases[] = {{2400, 1080, 2400, 1080},
                 {1280, 720, 1920, 1080},
                 {1536, 2048, 1920, 2560},
                 {1920, 1080, 1920, 1080}};
    for (const auto& c : cases) {
        eng::Vector2 r = UtilityClass::GetEffectiveCanvasResolution(eng::Vector2(c.w, c.h));
        EXPECT_NEAR(r.x, c.ew, 0.01f) << c.w << "x" << c.h;
        EXPECT_NEAR(r.y, c.eh, 0.01f) << c.w << "x" << c.h;
    }
}

TEST_F(UtilityClassTest, Shuffle_PermutesInPlaceAndLeavesShortArraysAlone) {
    std::vector<int> empty, one{7};
    UtilityClass::Shuffle(empty);
    UtilityClass::Shuffle(one);
    EXPECT_TRUE(empty.empty());
    EXPECT_EQ(one, std::vector<int>{7});

    std::vector<int> values(20);
    std::iota(values.begin(), values.end(), 0);
    std::vector<int> shuffled = values;
    UtilityClass::Shuffle(shuffled);
    EXPECT_NE(shuffled, values) << "twenty values stay in order only by a fluke of the seed";
    // Sorting the result back to 0..19 proves that no value was lost or doubled on the way.
    std::vector<int> sorted = shuffled;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, values);

    // Going back to the seed replays the same draws. The orders can match only if the empty and
    // one-element shuffles above used up no random numbers.
    eng::Random::InitState(eng::Random::Seed());
    std::vector<int> again = values;
    UtilityClass::Shuffle(again);
    EXPECT_EQ(again, shuffled) << "the same seed gives the same order";
}

TEST_F(UtilityClassTest, ChangeFpsAndReachability_FollowThePlatform) {
    int before = eng::Application::targetFrameRate;
    UtilityClass::ChangeFPS(30);
    EXPECT_EQ(eng::Application::targetFrameRate, 30);
    // The frame rate is static and would carry over into later tests, so the old value is put
    // back; the reachability override is cleared below for the same reason.
    eng::Application::targetFrameRate = before;

    eng::Reachability::SetOverride(eng::NetworkReachability::NotReachable);
    EXPECT_FALSE(UtilityClass::IsConnectedToInternet());
    eng::Reachability::SetOverride(eng::NetworkReachability::ReachableViaCarrierDataNetwork);
    EXPECT_TRUE(UtilityClass::IsConnectedToInternet());
    eng::Reachability::SetOverride(std::nullopt);
}

TEST_F(UtilityClassTest, DropOnValidGround_FallsBackToThePlayerWithAWarning) {
    eng::SceneObject* manager = tw.world().CreateObject("GameManager");
    auto* gm = manager->AddComponent<GameManager>();
    eng::SceneObject* player = tw.world().CreateObject("Player");
    player->transform().SetPosition({2.f, 1.f, 3.f});
    gm->PlayerReferenceManager = player->AddComponent<PlayerReferenceManager>();
    eng::SceneObject* pet = tw.world().CreateObject("Pet");
    tw.Step();

    // No collider exists yet, so the search for ground fails and the pet is set down at the
    // player's own position.
    eng::Vector3 at = UtilityClass::DropOnValidGround(pet->transform(), 1.5f);
    EXPECT_EQ(at, eng::Vector3(2.f, 1.f, 3.f));
    EXPECT_EQ(pet->transform().position(), at);
    EXPECT_TRUE(tw.log().Saw("No ground detected below hand."));

    eng::SceneObject* floor = tw.world().CreateObject("Floor");
    // The floor is centred at z = 3 + 1.5 = 4.5, the drop distance away from the player, and far
    // from the pet at 9, 9, 9. Ground is now found, and the fallback comes from the missing
    // NavMesh instead.
    floor->transform().SetPosition({2.f, -0.5f, 4.5f});
    floor->transform().SetLocalScale({4.f, 1.f, 4.f});
    floor->AddComponent<eng::BoxCollider>();
    tw.Step(2);
    pet->transform().SetPosition({9.f, 9.f, 9.f});
    at = UtilityClass::DropOnValidGround(pet->transform(), 1.5f);
    EXPECT_EQ(at, eng::Vector3(2.f, 1.f, 3.f));
    EXPECT_TRUE(tw.log().Saw("No NavMesh found near drop point."));
}

TEST_F(UtilityClassTest, SceneSingleton_TheFirstWinsAndALaterOneDestroysItsObject) {
    auto* first = tw.world().CreateObject("Particles")->AddComponent<ParticlesManager>();
    tw.world().CreateObject("MoreParticles")->AddComponent<ParticlesManager>();
    tw.Step();
    EXPECT_EQ(ParticlesManager::Instance(), first);
    EXPECT_EQ(tw.Find("MoreParticles"), nullptr);
    // Destroying the winner must clear the static pointer, or later callers would reach a
    // component that is gone.
    tw.world().Destroy(&first->gameObject());
    tw.Step();
    EXPECT_EQ(ParticlesManager::Instance(), nullptr);
}

}  // namespace
}  // namespace game::test
