/*
 * Sets up a test world with the registered types, the asset templates and an empty preferences
 * store, and offers helpers that build the manager and open the panel in it. A test stores its
 * states and cash first, then calls MakeManager, then OpenPanel or its own template, since each
 * step reads what the one before left behind. Much of what is touched is static state shared by
 * the whole process, so the constructor clears it and the destructor puts it back. Design events,
 * sounds and apply events are collected in members for the tests to compare.
 */
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/setup/AppSetup.h"
#include "engine/core/Layers.h"
#include "engine/core/World.h"
#include "engine/platform/Preferences.h"
#include "engine/render/Camera.h"
#include "engine/scene/AssetDatabase.h"
#include "engine/scene/AssetPaths.h"
#include "engine/scene/Resources.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/WaypointIndicator.h"
#include "game/framework/EventManager.h"
#include "game/framework/UIManager.h"
#include "game/framework/UserPrefs.h"
#include "game/progression/CashManager.h"
#include "game/rewards/CustomizationItemUI.h"
#include "game/rewards/CustomizationManager.h"
#include "game/rewards/UI_Customization.h"
#include "game/services/ZelkAnalyticsManager.h"
#include "game/services/ZelkCoreSDK.h"
#include "tests/game/rewards/CustomizationTestSupport.h"
#include "tests/support/TestWorld.h"

namespace game::test {

// The order of the categories is kept, and it decides which tab slot each one fills.
inline std::shared_ptr<CharacterCustomizationSO> MakeCharacter(
    CharacterType type, std::vector<std::shared_ptr<CustomizationCategorySO>> categories) {
    auto character = std::make_shared<CharacterCustomizationSO>();
    character->characterType = type;
    character->categories = std::move(categories);
    return character;
}

/// The game's types and templates over a fresh store; a manager with the scene's models stands ready,
/// and design events, sounds and applications are caught as they are sent.
class CustomizationPanelTest : public ::testing::Test {
public:
    // Types are registered and the asset root is set before anything is instantiated. The
    // preferences open inside the test world's own data directory, which already exists because
    // members are built before this body runs.
    CustomizationPanelTest() {
        app::RegisterAllTypes();
        eng::Assets::SetRoot(HOMEDAY_ASSETS_DIR);
        eng::Layers::Load(std::string(HOMEDAY_ASSETS_DIR) + "/layers.json");
        eng::Resources::Clear();
        eng::AssetDatabase::Clear();
        eng::Preferences::Open(tw.dataDir() / eng::Preferences::kFileName);
        // The save data is static, so dropping it keeps states loaded by an earlier test from
        // hiding this test's new store.
        UtilityClass::saveData.reset();
        UIManager::ResetOpenCount();
        ZelkCoreSDK::isInitialized = true;
        ZelkAnalyticsManager::OnLogDesignEvent.Attach(this, [this](std::string e) { design.push_back(e); });
        EventManager::Sounds::PlaySoundOneShotEnum.Attach(
            this, [this](SoundEffect s, float) { sounds.push_back(s); });
        EventManager::Customization::ApplyCustomization.Attach(this, [this] { ++applies; });
    }
    // Runs while the world member is still alive, since members are destroyed after this body. The
    // handlers capture this fixture and must be detached here, because the static events live on.
    ~CustomizationPanelTest() override {
        ZelkCoreSDK::isInitialized = false;
        ZelkAnalyticsManager::OnLogDesignEvent.DetachOwner(this);
        EventManager::Sounds::PlaySoundOneShotEnum.DetachOwner(this);
        EventManager::Customization::ApplyCustomization.DetachOwner(this);
        // A test may stop game time, and the scale is shared with the tests that follow.
        eng::Time::SetTimeScale(1.f);
        eng::WaypointIndicator::ShowAll();
        UtilityClass::saveData.reset();
        eng::Preferences::Close();
        eng::Resources::Clear();
        // Tutorials change loaded items for the run; the next test loads them afresh.
        eng::AssetDatabase::Clear();
    }

    eng::World& world() { return tw.world(); }

    /// Mother (Clothes, Hair, Skin) and pet characters small enough to read in a test.
    static std::vector<std::shared_ptr<CharacterCustomizationSO>> SmallCast() {
        // Builds new objects on each call, so a change made to an item in one test does not reach
        // another. Clothes and Hair begin with a free item, while Rings holds only priced ones and
        // so gives the case where nothing in a category is worn. An id is the category's letter
        // and the item's position, which makes a label such as "H0 name" easy to trace.
        return {MakeCharacter(
                    CharacterType::Teacher,
                    {MakeCategory(CategoryType::Clothes,
                                  {MakeItem("C0", CustomizationItems::Default),
                                   MakeItem("C1", CustomizationItems::Costume_Pink, UnlockType::Coin, 50)}),
                     MakeCategory(CategoryType::Hair,
                                  {MakeItem("H0", CustomizationItems::Default),
                                   MakeItem("H1", CustomizationItems::Baby_Hair_Black, UnlockType::Coin, 100),
                                   MakeItem("H2", CustomizationItems::Baby_Hair_Orange, UnlockType::Ad)}),
                     MakeCategory(CategoryType::Skin,
                                  {MakeItem("S0", CustomizationItems::Skin_LightBrown),
                                   MakeItem("S1", CustomizationItems::Skin_Brown, UnlockType::Coin, 30)}),
                     MakeCategory(CategoryType::Rings,
                                  {MakeItem("R0", CustomizationItems::Ring_Diamond, UnlockType::Coin, 80),
                                   MakeItem("R1", CustomizationItems::Ring_Heart, UnlockType::Coin, 90)})}),
                MakeCharacter(CharacterType::Pet,
                              {MakeCategory(CategoryType::Pets, {MakeItem("P0", CustomizationItems::DogA),
                                                                 MakeItem("P1", CustomizationItems::CatA,
                                                                          UnlockType::Coin, 200)})})};
    }

    // States must already be stored when this is called, because the manager reads them as it is
    // added. The cast and the scene's models are assigned afterwards, before the first frame runs.
    CustomizationManager* MakeManager(
        std::vector<std::shared_ptr<CharacterCustomizationSO>> cast = SmallCast()) {
        eng::SceneObject* o = world().CreateObject("CustomizationManager");
        o->AddComponent<CashManager>();
        manager = o->AddComponent<CustomizationManager>();
        manager->allCharacters = std::move(cast);
        stand = world().CreateObject("MomStand");
        mom = world().CreateObject("PanelMom");
        // A scale other than 1 and a model switched off give the closing test a starting state it
        // can recognise when the model is returned.
        mom->transform().SetLocalScale(eng::Vector3{0.5f});
        mom->SetActive(false);
        hands = world().CreateObject("PanelHands");
        hands->SetActive(false);
        pets = world().CreateObject("PreviewStand");
        manager->momCharacter = mom;
        manager->momCharacterPosition = &stand->transform();
        manager->momHands = hands;
        manager->petParent = pets;
        return manager;
    }

    /// The panel from its template, through its first frame.
    UI_Customization* OpenPanel() {
        // Gives nullptr if the template or its component is missing. The frame is stepped in
        // either case, so the caller has to check the result before using the panel.
        eng::SceneObject* o = eng::Resources::Instantiate("UI_Customization");
        panel = o ? o->GetComponent<UI_Customization>() : nullptr;
        tw.Step();
        return panel;
    }

    // An index past the end gives nullptr, as does an entry whose button no longer exists. The
    // manager must have been made first.
    CustomizationItemUI* Item(size_t i) const {
        return i < manager->activeItems.size() ? manager->activeItems[i].Get() : nullptr;
    }
    // A failed ASSERT leaves only this helper and not the test that called it. No check of
    // interactable is made here, so whether a disabled button reacts is left to the button itself.
    static void Press(eng::Button* b) {
        ASSERT_NE(b, nullptr);
        b->Press();
    }
    bool SawDesign(const std::string& e) const {
        return std::find(design.begin(), design.end(), e) != design.end();
    }
    static ItemState Stored(const std::string& id) { return UtilityClass::GetItemState(id); }

    // Declared first, so it is built before the other members and destroyed after them. The raw
    // pointers below refer to objects in this world and own nothing.
    eng::test::TestWorld tw;
    CustomizationManager* manager = nullptr;
    UI_Customization* panel = nullptr;
    eng::SceneObject* stand = nullptr;
    eng::SceneObject* mom = nullptr;
    eng::SceneObject* hands = nullptr;
    eng::SceneObject* pets = nullptr;
    std::vector<std::string> design;
    std::vector<SoundEffect> sounds;
    int applies = 0;
};

}  // namespace game::test
