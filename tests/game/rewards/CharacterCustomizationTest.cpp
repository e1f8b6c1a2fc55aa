/*
 * Checks how a character model is dressed from the items a player has selected. For each category
 * the worn item's kind is looked up among the mappings, which hide some parts, show others and may
 * put a material on the shown ones. The tests fill in the character and mappings, mark items as
 * Selected in the save and then either apply directly or let the model do so after activation.
 * Saved data and the time scale are global, so the fixture sets up the first and restores both.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/backend/EngineTypes.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/time/Time.h"
#include "game/framework/EventManager.h"
#include "game/framework/FrameworkTypes.h"
#include "game/rewards/CharacterCustomization.h"
#include "game/rewards/RewardsTypes.h"
#include "tests/game/rewards/CustomizationTestSupport.h"
#include "tests/support/TestWorld.h"

namespace game::test {
namespace {

using CI = CustomizationItems;

// A tiny model: three parts, A and B shown and C hidden at the start, each with a renderer.
class Appearance : public ::testing::Test {
protected:
    Appearance() {
        eng::RegisterEngineTypes();
        RegisterFrameworkTypes();
        RegisterRewardsTypes();
        // SetItemState works on this shared save, so an empty one has to be in place before a test
        // calls Wear.
        UtilityClass::saveData = PlayerSaveData{};
        model = tw.world().CreateObject("Model");
        // The model stays inactive while it is assembled. Only the pause test activates it; the
        // others call the component's methods directly.
        model->SetActive(false);
        for (const char* name : {"A", "B", "C"}) {
            eng::SceneObject* part = tw.world().CreateObject(name);
            part->transform().SetParent(&model->transform());
            part->AddComponent<eng::MeshRenderer>();
            part->SetActive(std::string(name) != "C");
            parts.push_back(part);
        }
        look = model->AddComponent<CharacterCustomization>();
        character = std::make_shared<CharacterCustomizationSO>();
        look->currentCharacter = character;
    }
    ~Appearance() override {
        // The pause test ends with the time scale at 0, which would otherwise freeze game time for
        // later tests.
        eng::Time::SetTimeScale(1.f);
        UtilityClass::saveData.reset();
    }

    // Turns a letter into an index, so 'C' gives 2. Only A, B and C are valid.
    eng::Ref<eng::SceneObject> Part(char name) {
        return eng::Ref<eng::SceneObject>(parts[static_cast<size_t>(name - 'A')]);
    }
    // Each letter of `on` and `off` names one part, so Map(kind, "C", "AB") shows C and hides A
    // and B. The material flag is set only when a material is passed.
    ItemsMapping Map(CI kind, const std::string& on, const std::string& off,
                     std::shared_ptr<eng::Material> m = nullptr) {
        ItemsMapping map;
        map.itemType = kind;
        for (char c : on)
            map.objsToEnable.push_back(Part(c));
        for (char c : off)
            map.objsToDisable.push_back(Part(c));
        map.hasSpecificMaterial = m != nullptr;
        map.specificMaterial = std::move(m);
        return map;
    }
    // Reads each part's own flag, so the result holds while the parent model is inactive. The
    // starting state, with C hidden, reads "110".
    std::string Shown() const {
        std::string out;
        for (auto* p : parts)
            out += p->activeSelf() ? '1' : '0';
        return out;
    }
    // Item ids here are single characters, so "yx" selects y and then x, and an empty string
    // selects nothing.
    void Wear(const std::string& ids) {
        for (char id : ids)
            UtilityClass::SetItemState(std::string(1, id), ItemState::Selected);
    }

    eng::test::TestWorld tw;
    eng::SceneObject* model = nullptr;
    std::vector<eng::SceneObject*> parts;
    CharacterCustomization* look = nullptr;
    std::shared_ptr<CharacterCustomizationSO> character;
};

TEST_F(Appearance, TheWornItemOfEachCategoryDressesTheModelAndAgainChangesNothing) {
    struct Case {
        const char* name;
        std::vector<CustomizationMapping> mappings;
        const char* selected;  // items x (Watch_Blue) then y (Watch_Brown) of one Watches category
        const char* shown;     // A B C after applying once and again
    };
    // Hiding runs before showing. With C shown and B and C hidden, "110" first becomes "100" and
    // then "101". A later duplicate replaces the earlier mapping instead of adding to it, so the
    // row that ends by hiding A gives "010" and C stays hidden.
    const std::vector<Case> cases = {
        {"no item selected keeps the model",
         {{CategoryType::Watches, {Map(CI::Watch_Blue, "C", "AB")}}},
         "",
         "110"},
        {"a worn kind without a mapping keeps the model",
         {{CategoryType::Watches, {Map(CI::Watch_Brown, "C", "AB")}}},
         "x",
         "110"},
        {"a mapping of another category does not dress this one",
         {{CategoryType::Rings, {Map(CI::Watch_Blue, "C", "AB")}}},
         "x",
         "110"},
        {"hidden before shown", {{CategoryType::Watches, {Map(CI::Watch_Blue, "C", "A")}}}, "x", "011"},
        {"a part in both lists ends shown",
         {{CategoryType::Watches, {Map(CI::Watch_Blue, "C", "BC")}}},
         "x",
         "101"},
        {"a later duplicate in the same mapping wins",
         {{CategoryType::Watches, {Map(CI::Watch_Blue, "C", ""), Map(CI::Watch_Blue, "", "A")}}},
         "x",
         "010"},
        {"a later duplicate across two mappings of the category wins",
         {{CategoryType::Watches, {Map(CI::Watch_Blue, "C", "")}},
          {CategoryType::Watches, {Map(CI::Watch_Blue, "", "B")}}},
         "x",
         "100"},
        {"of two selected items the first in the category's order is worn",
         {{CategoryType::Watches, {Map(CI::Watch_Blue, "C", "B"), Map(CI::Watch_Brown, "B", "AC")}}},
         "yx",
         "101"},
    };
    // x stands before y, and this order decides the "yx" row: x hides B and shows C for "101",
    // where wearing y would have given "010".
    character->categories = {
        MakeCategory(CategoryType::Watches, {MakeItem("x", CI::Watch_Blue, UnlockType::Coin, 5),
                                             MakeItem("y", CI::Watch_Brown, UnlockType::Ad)})};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UtilityClass::saveData = PlayerSaveData{};
        // Back to "110", because the parts keep whatever the previous row did to them.
        for (size_t i = 0; i < parts.size(); ++i)
            parts[i]->SetActive(i != 2);
        Wear(c.selected);
        look->customizationMappings = c.mappings;
        // The lookup is built from the mappings, so it has to be rebuilt after they are replaced
        // and before they are applied.
        look->BuildMappingLookup();
        look->ApplyAllCustomizations();
        EXPECT_EQ(Shown(), c.shown);
        look->ApplyAllCustomizations();
        EXPECT_EQ(Shown(), c.shown) << "applying twice is applying once";
    }
}

TEST_F(Appearance, AMaterialGoesOnlyOnTheShownPartsOfAMappingThatHasOne) {
    auto skin = std::make_shared<eng::Material>();
    auto original = std::make_shared<eng::Material>();
    for (auto* p : parts)
        p->GetComponent<eng::MeshRenderer>()->SetSharedMaterial(original);
    // Two categories are worn at the same time, so one application handles a mapping with a
    // material and one without.
    character->categories = {MakeCategory(CategoryType::Skin, {MakeItem("s", CI::Skin_Green)}),
                             MakeCategory(CategoryType::Hair, {MakeItem("h", CI::Baby_Hair_Black)})};
    look->customizationMappings = {{CategoryType::Skin, {Map(CI::Skin_Green, "AC", "", skin)}},
                                   {CategoryType::Hair, {Map(CI::Baby_Hair_Black, "B", "")}}};
    look->BuildMappingLookup();
    Wear("sh");
    look->ApplyAllCustomizations();
    auto material = [&](int i) {
        return parts[static_cast<size_t>(i)]->GetComponent<eng::MeshRenderer>()->sharedMaterial();
    };
    // A was already visible and C was hidden until now; both are in the mapping's shown list, so
    // both take the material.
    EXPECT_EQ(material(0), skin);
    EXPECT_EQ(material(2), skin);
    EXPECT_EQ(material(1), original) << "a mapping without a material leaves the renderer's own";
}

TEST_F(Appearance, AModelShownDuringAPauseDressesOnceGameTimeRunsOrWhenAskedAtOnce) {
    character->categories = {MakeCategory(CategoryType::Watches, {MakeItem("x", CI::Watch_Blue)})};
    // This test does not build the lookup itself, so the component has to do that once the model
    // is active.
    look->customizationMappings = {{CategoryType::Watches, {Map(CI::Watch_Blue, "C", "A")}}};
    Wear("x");
    eng::Time::SetTimeScale(0.f);
    model->SetActive(true);
    tw.StepSeconds(1.f);
    EXPECT_EQ(Shown(), "110") << "paused game time holds the first application back";
    eng::Time::SetTimeScale(1.f);
    tw.StepSeconds(0.05f);
    // After 0.05 seconds of running time the model is still undressed, and after 0.15 seconds in
    // total it is dressed, so the delay counts game time and ends between the two.
    EXPECT_EQ(Shown(), "110");
    tw.StepSeconds(0.1f);
    EXPECT_EQ(Shown(), "011");

    model->SetActive(false);
    // The parts go back to "110" by hand, since deactivating the model does not undress it.
    parts[0]->SetActive(true);
    parts[2]->SetActive(false);
    eng::Time::SetTimeScale(0.f);
    model->SetActive(true);
    EventManager::Customization::ApplyCustomization.Raise();
    EXPECT_EQ(Shown(), "011") << "a raise during the pause applies at once";

    model->SetActive(false);
    parts[0]->SetActive(true);
    EventManager::Customization::ApplyCustomization.Raise();
    // Showing A by hand turned "011" into "111". A model that still listened would have hidden A
    // again.
    EXPECT_EQ(Shown(), "111") << "an inactive model no longer listens";
}

}  // namespace
}  // namespace game::test
