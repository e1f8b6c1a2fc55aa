/*
 * Checks when a station can be seen, what walking into its zone starts, and how the day, its key
 * and pet ownership switch it off or on. Tests that depend on a saved day or pet write it before
 * calling Station, because that helper runs the first frame before it returns. Zone events are
 * called directly on the station. What it raises in reply comes back through the fixture's
 * countdowns, stops and fillDone, with the ad icon as the visible counterpart.
 */
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "tests/game/minigames/StationTestSupport.h"

namespace game::test {
namespace {

using E = EventManager;

TEST_F(StationTest, Availability_FollowsTheSavedDayAgainstTheFirstDay) {
    struct Case {
        int enablesAtLevel, savedDay;
        bool shownAtStart;
    };
    // The level counts days from one and the saved day from zero: level 3 with saved day 2 is day
    // 3 and shows, while level 3 with saved day 0 is day 1 and stays hidden.
    for (Case c : {Case{1, 0, true}, Case{3, 0, false}, Case{1, 2, true}, Case{3, 2, true}}) {
        UserPrefs::SetValue("CurrentDay", c.savedDay);
        InteractableItem* s = Station(PowerupType::WhackAToy, c.enablesAtLevel);
        EXPECT_EQ(Shown(*s), c.shownAtStart) << "level " << c.enablesAtLevel << " day " << c.savedDay;
        EXPECT_EQ(s->Enabled(), c.shownAtStart);
    }
}

TEST_F(StationTest, Availability_AStationWaitsForTheDayStartOfItsDay) {
    UserPrefs::SetValue("CurrentDay", 0);
    InteractableItem* s = Station(PowerupType::WhackAToy, 3);
    // Saved index 1 is day 2, one short of level 3, so this day start must leave the station
    // hidden; index 2 is day 3.
    StartDay(1);
    EXPECT_FALSE(Shown(*s));
    StartDay(2);
    EXPECT_TRUE(Shown(*s));
    // Once shown it stops listening: a later switch-off is not undone by the next day start.
    s->DisableItem();
    StartDay(3);
    EXPECT_FALSE(Shown(*s));
}

TEST_F(StationTest, SwitchedOnBeforeItsDay_IsVisibleAndInteractButTheZoneRefuses) {
    UserPrefs::SetValue("CurrentDay", 0);
    InteractableItem* s = Station(PowerupType::WhackAToy, 3);
    // Switching on by key shows the station without asking for its day, so the day has to be
    // tested again when the player enters the zone.
    manager->EnableAllItemsOfType(PowerupType::WhackAToy);
    EXPECT_TRUE(Shown(*s));
    // The interact button asks only this.
    EXPECT_TRUE(s->Enabled());
    s->OnZoneEnter(*player);
    EXPECT_EQ(countdowns, 0);
    EXPECT_TRUE(s->_adIconGameObject->activeSelf());
}

TEST_F(StationTest, Zone_StartsTheCountdownOnlyForAFreeHandOrASafeStationOnAnOpenDay) {
    eng::SceneObject* mugObject = tw.world().CreateObject("Mug");
    auto* mug = mugObject->AddComponent<BasePickableObject>();
    struct Case {
        bool holding, safeWithItem, dayCompleted, counts;
    };
    // The expected result is (not holding, or safe with an item) and the day not completed.
    // Holding with a safe station counts, but the same pair on a completed day does not.
    for (Case c :
         {Case{false, false, false, true}, Case{true, false, false, false}, Case{true, true, false, true},
          Case{false, true, false, true}, Case{false, false, true, false}, Case{true, true, true, false}}) {
        // A new station for each row starts with its icon on, so a hidden icon can come only from
        // this row's entry.
        InteractableItem* s = Station(PowerupType::WhackAToy);
        s->_isSafeWithItemInHand = c.safeWithItem;
        held = c.holding ? mug : nullptr;
        GameManager::isDayCompleted = c.dayCompleted;
        // The fixture's counter runs on across rows, so without this reset a later refusal would
        // still read 1.
        countdowns = 0;
        s->OnZoneEnter(*player);
        EXPECT_EQ(countdowns, c.counts ? 1 : 0)
            << "holding " << c.holding << " safe " << c.safeWithItem << " completed " << c.dayCompleted;
        EXPECT_EQ(s->_adIconGameObject->activeSelf(), !c.counts);
        EXPECT_EQ(s->EmptyHands(), !c.safeWithItem);
    }
}

TEST_F(StationTest, Zone_OnlyThePlayerCountsAndLeavingCancelsTheCountdown) {
    InteractableItem* s = Station(PowerupType::WhackAToy);
    eng::SceneObject* baby = tw.world().CreateObject("Baby");
    // This collider is the same kind as the player's, but its object is not given the Player tag
    // that the fixture puts on its own body.
    s->OnZoneEnter(*baby->AddComponent<eng::CapsuleCollider>());
    EXPECT_EQ(countdowns, 0);
    s->OnZoneEnter(*player);
    ASSERT_EQ(countdowns, 1);
    EXPECT_FALSE(s->_adIconGameObject->activeSelf());
    s->OnZoneExit(*player);
    EXPECT_EQ(stops, 1);
    EXPECT_TRUE(s->_adIconGameObject->activeSelf());
}

TEST_F(StationTest, FillComplete_OnACompletedDayShowsNoVideoAndGrantsNothing) {
    InteractableItem* s = Station(PowerupType::WhackAToy);
    std::vector<PowerupType> granted;
    E::Powerups::OnPowerupStart.Attach(this, [&](PowerupType t) { granted.push_back(t); });
    s->OnZoneEnter(*player);
    ASSERT_TRUE(fillDone);
    // The day ends between entering the zone and the ring filling. The check made on entry has
    // already passed, so the completion callback has to look at the day again.
    GameManager::isDayCompleted = true;
    fillDone();
    // The player never left the zone, so this one stop comes from the refused completion itself.
    EXPECT_EQ(stops, 1);
    EXPECT_TRUE(s->_adIconGameObject->activeSelf());
    EXPECT_TRUE(granted.empty());
    // The listener holds a reference to the local vector, so it must go before the test returns.
    E::Powerups::OnPowerupStart.DetachOwner(this);
}

TEST_F(StationTest, PetStation_IsShownOnlyWhileItsPetIsNotOwned) {
    struct Case {
        std::optional<ItemState> saved;
        bool shown;
    };
    // A missing entry counts as not owned, just like Locked; Selected, Unlocked and Default all
    // count as owned.
    for (Case c : {Case{std::nullopt, true}, Case{ItemState::Locked, true}, Case{ItemState::Selected, false},
                   Case{ItemState::Unlocked, false}, Case{ItemState::Default, false}}) {
        // Each row starts from an empty save, so the missing case is really missing and no earlier
        // row's state remains.
        UtilityClass::saveData = PlayerSaveData{};
        if (c.saved) UtilityClass::SetItemState("Dog_Husky", *c.saved);
        InteractableItem* s = Station(PowerupType::Dog, 1, "Dog_Husky");
        EXPECT_EQ(Shown(*s), c.shown) << (c.saved ? ToString(*c.saved) : "missing");
        // Switching the key back on does not bring back an owned pet's station.
        manager->DisableAllItemsOfType(PowerupType::Dog);
        manager->EnableAllItemsOfType(PowerupType::Dog);
        EXPECT_EQ(Shown(*s), c.shown) << (c.saved ? ToString(*c.saved) : "missing");
    }
}

TEST_F(StationTest, PetStation_HidesWhenItsOwnPetIsShownInPlay) {
    InteractableItem* dog = Station(PowerupType::Dog, 1, "Dog_Husky");
    InteractableItem* cat = Station(PowerupType::Cat, 1, "Cat_Tabby");
    // The event carries an item id, and the station compares it with its own item: the dog's id
    // leaves the cat's station standing.
    E::Pet::InstantiateGameplayPet.Raise("Dog_Husky");
    EXPECT_FALSE(Shown(*dog));
    EXPECT_TRUE(Shown(*cat));
}

TEST_F(StationTest, Registry_SwitchesEveryStationOfTheKeyAndNoOther) {
    InteractableItem* first = Station(PowerupType::WhackAToy);
    InteractableItem* second = Station(PowerupType::WhackAToy);
    InteractableItem* other = Station(PowerupType::Sprint);
    manager->DisableAllItemsOfType(PowerupType::WhackAToy);
    EXPECT_FALSE(Shown(*first));
    EXPECT_FALSE(Shown(*second));
    EXPECT_TRUE(Shown(*other));
    // Shown does not look at the body collider, so it is checked separately.
    EXPECT_FALSE(first->gameObject().GetComponent<eng::Collider>()->enabled());
    manager->EnableAllItemsOfType(PowerupType::WhackAToy);
    EXPECT_TRUE(Shown(*first));
    EXPECT_TRUE(Shown(*second));
}

TEST_F(StationTest, IconPanel_TurnsItsFaceToThePlayerKeepingOnlyTheHeading) {
    eng::SceneObject* root = tw.world().CreateObject("PlayerRoot");
    root->transform().SetPosition({5.f, 1.f, 0.f});
    InteractableItem::visualTarget = &root->transform();
    InteractableItem* s = Station(PowerupType::WhackAToy);
    // The panel does not turn each frame: it still has heading 0 here and has turned by about 1.1
    // seconds, so the two steps sit on either side of the update.
    tw.StepSeconds(0.9f);
    EXPECT_NEAR(s->_canvas->eulerAngles().y, 0.f, 0.01f);
    tw.StepSeconds(0.2f);
    const eng::Vector3 euler = s->_canvas->eulerAngles();
    // The player is due east (+X): heading 90, plus the half turn.
    EXPECT_NEAR(std::fmod(euler.y + 360.f, 360.f), 270.f, 0.5f);
    EXPECT_NEAR(euler.x, 0.f, 0.01f);
    EXPECT_NEAR(euler.z, 0.f, 0.01f);
    // The target is static and points into this test's world, so it is cleared before that world
    // goes.
    InteractableItem::visualTarget = nullptr;
}

}  // namespace
}  // namespace game::test
