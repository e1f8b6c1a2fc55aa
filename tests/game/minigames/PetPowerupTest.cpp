/*
 * Follows a pet grant from the powerup start event to its three results: the pet's arrival is
 * requested, its item becomes Selected in the save, and its station hides. The tests raise the
 * event and never call the marker or the station directly. The fixture listens where the pet
 * manager would and records the model name and the place of arrival. Reloading the save then shows
 * what survives into the next run.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/minigames/MinigamesTypes.h"
#include "game/minigames/Pet_3D.h"
#include "tests/game/minigames/StationTestSupport.h"

namespace game::test {
namespace {

using E = EventManager;

/// Arrival markers beside the stations, with the pet manager's arrival entry caught.
class PetPowerupTest : public StationTest {
public:
    PetPowerupTest() {
        RegisterMinigamesTypes();
        E::Pet::InstantiateGameplayrAdPet.Attach(this, [this](std::string pet, eng::Transform* at) {
            arrivals.push_back(pet);
            arrivedAt = at;
        });
    }
    // The listener captures this fixture, so it has to be detached before the fixture is gone.
    ~PetPowerupTest() override { E::Pet::InstantiateGameplayrAdPet.DetachOwner(this); }

    Pet_3D* Marker(PowerupType key, const std::string& itemId) {
        eng::SceneObject* o = tw.world().CreateObject(ToString(key) + "Arrival");
        // The object stays inactive until its key and item are set, so the marker never becomes
        // active half configured.
        o->SetActive(false);
        auto* marker = o->AddComponent<Pet_3D>();
        marker->powerupType = key;
        marker->customizationItem = std::make_shared<CustomizationItemSO>();
        marker->customizationItem->itemId = itemId;
        o->SetActive(true);
        return marker;
    }

    std::vector<std::string> arrivals;
    eng::Transform* arrivedAt = nullptr;
};

TEST_F(PetPowerupTest, Marker_BringsOnlyItsOwnPetAndOwnsIt) {
    struct Case {
        PowerupType marker;
        PowerupType raised;
        const char* model;  // null: nothing arrives
    };
    // The item id is PetItem in each row, yet the expected models are DogA and CatA: the model
    // follows the marker's key, not the item. The general Pet key does not wake a Dog marker.
    for (Case c :
         {Case{PowerupType::Dog, PowerupType::Dog, "DogA"}, Case{PowerupType::Cat, PowerupType::Cat, "CatA"},
          Case{PowerupType::Cat, PowerupType::Dog, nullptr},
          Case{PowerupType::Dog, PowerupType::Cat, nullptr},
          Case{PowerupType::Dog, PowerupType::Pet, nullptr}}) {
        const std::string label = ToString(c.marker) + " marker, " + ToString(c.raised) + " raised";
        UtilityClass::saveData = PlayerSaveData{};
        // Only the list is cleared; arrivedAt keeps its last value and is therefore read just in
        // rows where something arrives.
        arrivals.clear();
        Pet_3D* marker = Marker(c.marker, "PetItem");
        E::Powerups::OnPowerupStart.Raise(c.raised);
        if (c.model) {
            EXPECT_EQ(arrivals, std::vector<std::string>{c.model}) << label;
            EXPECT_EQ(arrivedAt, &marker->transform()) << label;
            EXPECT_EQ(UtilityClass::GetItemState("PetItem"), ItemState::Selected) << label;
        } else {
            EXPECT_TRUE(arrivals.empty()) << label;
            // Nothing was written for this item, and an item absent from the save reads as Locked.
            EXPECT_EQ(UtilityClass::GetItemState("PetItem"), ItemState::Locked) << label;
        }
        // A marker left alive would answer later rows: the Dog marker of the first row would
        // report an arrival when the third row raises Dog for a Cat marker.
        tw.world().DestroyImmediate(&marker->gameObject());
    }
}

TEST_F(PetPowerupTest, DogGrant_HidesItsStationAtOnceAndAfterARestart) {
    InteractableItem* dog = Station(PowerupType::Dog, 1, "DogA");
    InteractableItem* cat = Station(PowerupType::Cat, 1, "CatA");
    Marker(PowerupType::Dog, "DogA");
    E::Powerups::OnPowerupStart.Raise(PowerupType::Dog);
    EXPECT_FALSE(Shown(*dog));
    EXPECT_TRUE(Shown(*cat));
    // Nothing brings a pet's stations back: not time, not its key switched on again.
    tw.StepSeconds(30.f);
    manager->EnableAllItemsOfType(PowerupType::Dog);
    EXPECT_FALSE(Shown(*dog));

    // The next run reads the saved document afresh and builds its stations anew.
    UtilityClass::saveData.reset();
    // Dropping the copy in memory first means the Selected state below must come from what the
    // grant stored.
    UtilityClass::LoadData();
    EXPECT_EQ(UtilityClass::GetItemState("DogA"), ItemState::Selected);
    EXPECT_FALSE(Shown(*Station(PowerupType::Dog, 1, "DogA")));
    EXPECT_TRUE(Shown(*Station(PowerupType::Cat, 1, "CatA")));
}

TEST_F(PetPowerupTest, DogGrant_LeavesTheSelectedCatSelected) {
    UtilityClass::SetItemState("CatA", ItemState::Selected);
    Marker(PowerupType::Dog, "DogA");
    E::Powerups::OnPowerupStart.Raise(PowerupType::Dog);
    UtilityClass::saveData.reset();
    UtilityClass::LoadData();
    EXPECT_EQ(UtilityClass::GetItemState("DogA"), ItemState::Selected);
    // Both pets end as Selected: granting one does not demote the other, and both states survive
    // the reload.
    EXPECT_EQ(UtilityClass::GetItemState("CatA"), ItemState::Selected);
}

TEST_F(PetPowerupTest, Marker_WithoutAPetManagerStillOwnsThePetAndHidesItsStation) {
    // With the fixture's listener removed, the arrival request has no receiver here. Ownership and
    // the hidden station must therefore not depend on an answer to it.
    E::Pet::InstantiateGameplayrAdPet.DetachOwner(this);
    InteractableItem* cat = Station(PowerupType::Cat, 1, "CatA");
    Marker(PowerupType::Cat, "CatA");
    E::Powerups::OnPowerupStart.Raise(PowerupType::Cat);
    EXPECT_EQ(UtilityClass::GetItemState("CatA"), ItemState::Selected);
    EXPECT_FALSE(Shown(*cat));
}

}  // namespace
}  // namespace game::test
