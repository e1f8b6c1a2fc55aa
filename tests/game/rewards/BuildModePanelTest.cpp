/*
 * Runs the whole build-mode panel against a player, a controller and the real panel template.
 * Opening the panel enters a category, hides the HUD and hands, flies the camera to that
 * category's viewpoint and lists its variants; closing it reverses this. The tests follow that
 * path through recorded events, the camera position and the saved states. Flights and the closing
 * animation take time, so the world has to be stepped past their durations before a pose is
 * compared. Panel and controller share the static current category and selection, which the base
 * fixture clears.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Math.h"
#include "engine/ui/ScrollRect.h"
#include "game/framework/EventManager.h"
#include "game/framework/UserPrefs.h"
#include "game/progression/DayData.h"
#include "game/rewards/BuildModeCategoryObj.h"
#include "game/rewards/BuildModeObject.h"
#include "tests/game/rewards/BuildModeTestSupport.h"
#include "tests/support/Recorder.h"

namespace game::test {
namespace {

const eng::Vector3 kEye{0.f, 1.6f, 0.f};
const eng::Vector3 kSofaView{5.f, 2.f, 1.f};
const eng::Vector3 kPianoView{-5.f, 2.5f, 3.f};

/// The player, a controller offering sofas then pianos with a viewpoint each, and the panel template.
class BuildModePanelTest : public BuildModeTest {
public:
    // The player comes first because the controller moves its camera. The recorders start
    // listening before the first step, so nothing raised from then on is missed.
    BuildModePanelTest() {
        camera = BuildPlayer();
        eng::SceneObject* host = world().CreateObject("BuildMode", nullptr);
        // Categories and viewpoints are filled in while the host is inactive, so the controller
        // has both when it becomes active.
        host->SetActive(false);
        controller = host->AddComponent<BuildModeController>();
        controller->buildModeCategoryTypes = {
            Category(BuildModeCategoryType::Sofa,
                     {Variant(BuildItemType::Sofa1), Variant(BuildItemType::Sofa2, PurchaseType::Cash, 25)}),
            Category(BuildModeCategoryType::Piano,
                     {Variant(BuildItemType::Piano1), Variant(BuildItemType::Piano2),
                      Variant(BuildItemType::Piano3, PurchaseType::Ad)})};
        // Piano is last on purpose: the test for a category without a viewpoint removes it with
        // pop_back.
        controller->buildModeCategoryTransforms = {
            {BuildModeCategoryType::Sofa, View("SofaView", kSofaView, 90.f)},
            {BuildModeCategoryType::Piano, View("PianoView", kPianoView, -90.f)}};
        host->SetActive(true);
        hud.Listen(EventManager::UI::HideHUD);
        shown.Listen(EventManager::UI::ShowHUD);
        purchases.Listen(EventManager::BuildMode::OnPurchase);
        uses.Listen(EventManager::Interactions::ItemUseEvent);
        tw.Step();
    }

    eng::Transform* View(const char* name, eng::Vector3 at, float yaw) {
        eng::SceneObject* o = world().CreateObject(name, nullptr);
        o->transform().SetPosition(at);
        o->transform().SetEulerAngles({20.f, yaw, 0.f});
        return &o->transform();
    }

    // Returns null when the template or its component cannot be found, so callers assert on the
    // result before using it.
    UI_BuildMode* Open(BuildModeCategoryType category) {
        eng::SceneObject* o = eng::Resources::Instantiate("UI_BuildMode");
        UI_BuildMode* panel = o ? o->GetComponent<UI_BuildMode>() : nullptr;
        if (panel) panel->Init(category);
        return panel;
    }

    void Close(UI_BuildMode& panel) {
        panel.closeBtn->onClick.Invoke();
        // The waiting time covers the closing animation and the return flight one after the other,
        // plus 0.1 seconds of margin, so the camera is at rest when the caller looks at it.
        tw.StepSeconds(UI_BuildMode::kCloseSeconds + BuildModeController::kReturnSeconds + 0.1f);
    }

    // Compares with a tolerance of 0.01 units, since a finished flight need not land on the exact
    // floats.
    static bool Near(eng::Vector3 a, eng::Vector3 b) { return glm::length(a - b) < 0.01f; }

    eng::Transform* camera = nullptr;
    BuildModeController* controller = nullptr;
    Recorder<> hud, shown;
    Recorder<BuildItemType> purchases;
    Recorder<ItemType, InteractionTarget> uses;
};

TEST_F(BuildModePanelTest, OpenedWithoutACategory_EntersAtTheFirstOfferedOneAndFliesBackOnClose) {
    // None stands for no particular category, so the controller enters the first one it offers,
    // here Sofa.
    UI_BuildMode* panel = Open(BuildModeCategoryType::None);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(BuildModeController::currentCategoryType, BuildModeCategoryType::Sofa);
    EXPECT_EQ(panel->categoryTitleText->text(), "Sofa");
    EXPECT_EQ(panel->buildModeCategoryObjs.size(), 2u);
    EXPECT_EQ(UI_BuildMode::currentSelection.Get(), panel->buildModeCategoryObjs[0].Get());
    EXPECT_EQ(hud.calls.size(), 1u);
    EXPECT_FALSE(hands->activeSelf());
    // The flight runs in real time, paused game or not.
    eng::Time::SetTimeScale(0.f);
    // With the time scale at 0, a flight driven by game time would still be at the eye position
    // after this wait.
    tw.StepSeconds(BuildModeController::kFlightSeconds + 0.1f);
    eng::Time::SetTimeScale(1.f);
    EXPECT_TRUE(Near(camera->position(), kSofaView));

    Close(*panel);
    EXPECT_TRUE(Near(camera->position(), kEye));
    EXPECT_TRUE(hands->activeSelf());
    EXPECT_FALSE(shown.calls.empty());
    // The panel is looked for after one more step, so that its removal has had a frame to finish.
    tw.Step();
    EXPECT_EQ(world().FindObjectOfType<UI_BuildMode>(), nullptr);
}

TEST_F(BuildModePanelTest, CategoryClick_MovesTheCameraWithoutANewReturnPose) {
    UI_BuildMode* panel = Open(BuildModeCategoryType::Sofa);
    ASSERT_NE(panel, nullptr);
    // The first flight is allowed to end, so the camera stands at the sofa view when the category
    // changes. A return pose taken at that moment would be kSofaView.
    tw.StepSeconds(BuildModeController::kFlightSeconds + 0.1f);
    BuildModeCategoryObj* pianos = panel->buildModeCategoryObjs[1].Get();
    pianos->button->onClick.Invoke();
    EXPECT_EQ(panel->categoryTitleText->text(), "Piano");
    EXPECT_EQ(BuildModeController::currentCategoryType, BuildModeCategoryType::Piano);
    EXPECT_EQ(UI_BuildMode::currentSelection.Get(), pianos);
    // Still the single call from opening: changing the category must not enter build mode a second
    // time.
    EXPECT_EQ(hud.calls.size(), 1u);
    tw.StepSeconds(BuildModeController::kFlightSeconds + 0.1f);
    EXPECT_TRUE(Near(camera->position(), kPianoView));
    // The piano category has three variants, so a count of five would mean that the two sofa
    // buttons had been left in the list.
    EXPECT_EQ(panel->categoryItemParent->childCount(), 3);

    Close(*panel);
    // Closing goes back to the pose from before the panel opened, not to the sofa view that the
    // category click left.
    EXPECT_TRUE(Near(camera->position(), kEye));
    // The plain button opens the category shown last.
    EXPECT_EQ(BuildModeController::currentCategoryType, BuildModeCategoryType::Piano);
}

TEST_F(BuildModePanelTest, FirstListing_ChoosesTheLastFreeVariantAndTheSlotShowsItAtOnce) {
    eng::SceneObject* root = world().CreateObject("Piano", nullptr);
    root->SetActive(false);
    auto* slot = root->AddComponent<BuildModeObject>();
    for (BuildItemType key : {BuildItemType::Piano1, BuildItemType::Piano2, BuildItemType::Piano3})
        slot->items.push_back({key, world().CreateObject(ToString(key), &root->transform())});
    root->SetActive(true);
    tw.Step();
    // Nothing is chosen yet, so the slot shows its first model. This makes the switch to Piano2
    // below visible.
    ASSERT_TRUE(slot->items[0].model->activeSelf());

    UI_BuildMode* panel = Open(BuildModeCategoryType::Piano);
    ASSERT_NE(panel, nullptr);
    // Piano1 and Piano2 are both free, so each is chosen as it is listed. Piano2 comes later and
    // pushes Piano1 back to Unlocked, while Piano3 needs a video and stays Locked.
    EXPECT_EQ(Saved(BuildItemType::Piano1), ItemState::Unlocked);
    EXPECT_EQ(Saved(BuildItemType::Piano2), ItemState::Selected);
    EXPECT_EQ(Saved(BuildItemType::Piano3), ItemState::Locked);
    // Two variants were chosen in passing, but the house hears once, about the one that remained
    // chosen.
    ASSERT_EQ(purchases.calls.size(), 1u);
    EXPECT_EQ(std::get<0>(purchases.calls[0]), BuildItemType::Piano2);
    EXPECT_FALSE(slot->items[0].model->activeSelf());
    EXPECT_TRUE(slot->items[1].model->activeSelf());

    // Listed again, nothing changes, so the house is not told again.
    panel->buildModeCategoryObjs[1]->button->onClick.Invoke();
    EXPECT_EQ(purchases.calls.size(), 1u);
    EXPECT_EQ(Saved(BuildItemType::Piano2), ItemState::Selected);
}

TEST_F(BuildModePanelTest, Close_ReportsTheBuildModeUseOnlyWhileTheTutorialTaskRuns) {
    // The run without the tutorial goes first, and clearing the recorder keeps the two counts
    // apart. The fixture's destructor resets the static flag afterwards.
    for (bool tutorial : {false, true}) {
        SCOPED_TRACE(tutorial);
        uses.calls.clear();
        BuildModeTask::buildModeTaskActive = tutorial;
        UI_BuildMode* panel = Open(BuildModeCategoryType::Sofa);
        ASSERT_NE(panel, nullptr);
        Close(*panel);
        ASSERT_EQ(uses.calls.size(), tutorial ? 1u : 0u);
        if (tutorial) {
            EXPECT_EQ(uses.calls[0], std::make_tuple(ItemType::None, InteractionTarget::BuildMode));
        }
    }
}

TEST_F(BuildModePanelTest, CategoryWithoutAViewpoint_LeavesTheCameraWhereItIs) {
    // Removes the Piano viewpoint, while Piano stays among the offered categories.
    controller->buildModeCategoryTransforms.pop_back();
    UI_BuildMode* panel = Open(BuildModeCategoryType::Piano);
    ASSERT_NE(panel, nullptr);
    tw.StepSeconds(BuildModeController::kFlightSeconds + 0.1f);
    EXPECT_TRUE(Near(camera->position(), kEye));
    EXPECT_TRUE(tw.log().Saw("no viewpoint for Piano"));
    Close(*panel);
    EXPECT_TRUE(Near(camera->position(), kEye));
    // Leaving must bring the hands back even though no flight to a viewpoint took place.
    EXPECT_TRUE(hands->activeSelf());
}

TEST_F(BuildModePanelTest, DayStart_AsksForTheBuildModeButtonFromDayTwo) {
    Recorder<> requests;
    requests.Listen(EventManager::UI::ShowBuildModeButton);
    for (int day = 1; day <= 3; ++day) {
        auto data = std::make_shared<DayData>();
        data->dayNumber = day;
        EventManager::Day::OnDayStart.Raise(data);
    }
    // Three days start, and days 2 and 3 each ask for the button, so day 1 must not.
    EXPECT_EQ(requests.calls.size(), 2u);
}

}  // namespace
}  // namespace game::test
