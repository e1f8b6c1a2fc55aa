/*
 * Checks how a slot in the house picks which of its models to show from the saved states, and how
 * a newly chosen model grows into place. The slot evaluates itself after it becomes active and
 * again when OnPurchase names one of its own variants. Saving a state does not refresh it, so the
 * tests write the save first and then step the world or raise the event. The last test pins down
 * the stored integer format that those saved states rely on.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/time/tween/Tween.h"
#include "game/framework/EventManager.h"
#include "game/rewards/BuildModeObject.h"
#include "tests/game/rewards/BuildModeTestSupport.h"

namespace game::test {
namespace {

constexpr BuildItemType kSofas[] = {BuildItemType::Sofa1, BuildItemType::Sofa2, BuildItemType::Sofa3};

class BuildModeObjectTest : public BuildModeTest {
public:
    /// A sofa slot holding the first `count` sofas, each model at scale 2.
    BuildModeObject* Slot(int count) {
        // The root stays inactive until its category and items are set, so the slot does not wake
        // up half filled. `count` must not exceed the three entries of kSofas.
        eng::SceneObject* root = world().CreateObject("Sofa", nullptr);
        root->SetActive(false);
        auto* slot = root->AddComponent<BuildModeObject>();
        slot->categoryType = BuildModeCategoryType::Sofa;
        for (int i = 0; i < count; ++i) {
            eng::SceneObject* model = world().CreateObject(ToString(kSofas[i]), &root->transform());
            // A scale other than 1 lets the pop test tell a return to the authored scale from a
            // reset to 1.
            model->transform().SetLocalScale(eng::Vector3{2.f});
            slot->items.push_back({kSofas[i], model});
        }
        root->SetActive(true);
        return slot;
    }
    // Gives one flag per item in slot order, so {false, true, false} means that only the second
    // model is on.
    static std::vector<bool> Shown(const BuildModeObject& slot) {
        std::vector<bool> shown;
        for (const auto& item : slot.items)
            shown.push_back(item.model->activeSelf());
        return shown;
    }
};

TEST_F(BuildModeObjectTest, Slot_ShowsItsChosenVariantsOrElseItsFirstModel) {
    struct Case {
        const char* name;
        int models;
        // These variants are saved as Selected before the slot exists. With none of its own among
        // them, the slot falls back to its first model.
        std::vector<BuildItemType> chosen;
        std::vector<bool> shown;
    };
    const Case cases[] = {
        {"fresh install", 3, {}, {true, false, false}},
        {"one chosen", 3, {BuildItemType::Sofa2}, {false, true, false}},
        // Only the panel keeps one choice per category; the slot shows what the save says.
        {"two chosen", 3, {BuildItemType::Sofa1, BuildItemType::Sofa3}, {true, false, true}},
        {"a variant of another slot", 3, {BuildItemType::Table2}, {true, false, false}},
        {"empty table", 0, {BuildItemType::Sofa1}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        eng::Preferences::DeleteAll();
        for (BuildItemType key : c.chosen)
            Save(key, ItemState::Selected);
        BuildModeObject* slot = Slot(c.models);
        tw.Step();
        EXPECT_EQ(Shown(*slot), c.shown);
        EXPECT_EQ(slot->GetCategoryType(), BuildModeCategoryType::Sofa);
        // The slot goes before the next row, so that only one sofa slot exists at a time.
        world().DestroyImmediate(&slot->gameObject());
    }
}

TEST_F(BuildModeObjectTest, Slot_PopsAChosenModelFromHalfItsScaleInRealTime) {
    Save(BuildItemType::Sofa2, ItemState::Selected);
    BuildModeObject* slot = Slot(3);
    tw.Step();
    eng::Transform& model = slot->items[1].model->transform();
    // The pop starts at half of 2, which is 1, and ends at 2. A value below 1.5 after one step
    // shows that the growth has begun but is not half done.
    EXPECT_LT(model.localScale().x, 1.5f);
    // Paused game time does not hold the pop back.
    eng::Time::SetTimeScale(0.f);
    // The extra 0.05 seconds carries the tween past its end, so the exact comparison with 2 holds.
    tw.StepSeconds(BuildModeObject::kPopSeconds + 0.05f);
    eng::Time::SetTimeScale(1.f);
    EXPECT_FLOAT_EQ(model.localScale().x, 2.f);
    // A second pop grows to the authored scale again, not to half of a half.
    EventManager::BuildMode::OnPurchase.Raise(BuildItemType::Sofa2);
    tw.StepSeconds(BuildModeObject::kPopSeconds + 0.05f);
    EXPECT_FLOAT_EQ(model.localScale().x, 2.f);
}

TEST_F(BuildModeObjectTest, Slot_ReEvaluatesOnlyWhenOneOfItsOwnVariantsIsChosen) {
    BuildModeObject* slot = Slot(3);
    tw.Step();
    ASSERT_EQ(Shown(*slot), (std::vector<bool>{true, false, false}));

    // Another category's choice says nothing about this slot, even with its save changed behind it.
    Save(BuildItemType::Sofa3, ItemState::Selected);
    EventManager::BuildMode::OnPurchase.Raise(BuildItemType::Table2);
    EXPECT_EQ(Shown(*slot), (std::vector<bool>{true, false, false}));

    // The event names one of the slot's own variants, so it now reads the save written above, and
    // the fallback model gives way to Sofa3.
    EventManager::BuildMode::OnPurchase.Raise(BuildItemType::Sofa3);
    EXPECT_EQ(Shown(*slot), (std::vector<bool>{false, false, true}));

    // An inactive slot does not answer.
    slot->gameObject().SetActive(false);
    Save(BuildItemType::Sofa3, ItemState::Unlocked);
    Save(BuildItemType::Sofa1, ItemState::Selected);
    EventManager::BuildMode::OnPurchase.Raise(BuildItemType::Sofa1);
    // The save now favours Sofa1, so {true, false, false} here would mean that the inactive slot
    // had reacted.
    EXPECT_EQ(Shown(*slot), (std::vector<bool>{false, false, true}));
}

TEST_F(BuildModeObjectTest, SavedState_IsAnIntUnderTheVariantNameAndReadsLockedWhenAbsentOrUnknown) {
    EXPECT_EQ(Saved(BuildItemType::Fridge2), ItemState::Locked);
    Save(BuildItemType::Fridge2, ItemState::Unlocked);
    // The default of -1 tells a missing key from a stored one, which matters because Selected is
    // stored as 0. Changing these numbers would alter the meaning of existing saves.
    EXPECT_EQ(eng::Preferences::GetInt("Fridge2", -1), 1);
    Save(BuildItemType::Fridge2, ItemState::Selected);
    EXPECT_EQ(eng::Preferences::GetInt("Fridge2", -1), 0);
    eng::Preferences::SetInt("Fridge2", 3);
    EXPECT_EQ(Saved(BuildItemType::Fridge2), ItemState::Locked);
}

}  // namespace
}  // namespace game::test
