/*
 * Tests the marking desk, where the player marks the answers on a stack of sheets through a panel
 * and the desk's own camera. The fixture builds the desk with three sheets and serves a panel with
 * three answer boxes; starting raises the task that arms the desk, interacts with it and waits for
 * the panel. Boxes are then marked by calling them directly, and stepping time lets the grade, the
 * sheet's report and the next sheet follow.
 */
#include "game/school/InteractableDrawTest.h"

#include <gtest/gtest.h>

#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/school/DrawingArea.h"
#include "game/school/UI_DrawNCheck.h"
#include "tests/game/school/SchoolTestSupport.h"

namespace game::test {
namespace {

constexpr DrawState T = DrawState::True;
constexpr DrawState F = DrawState::False;

/// The marking desk 3 m ahead with its camera, three sheets of three answers, and a marking panel served
/// for it.
class InteractableDrawTestTest : public SchoolTest {
public:
    InteractableDrawTestTest() {
        eng::SceneObject* root = world().CreateObject("DrawTest", nullptr);
        root->SetActive(false);
        root->transform().SetPosition({0.f, 0.f, 3.f});
        auto* volume = root->AddComponent<eng::BoxCollider>();
        volume->isTrigger = true;
        eng::SceneObject* cam = Child(root, "TestCamera");
        cam->transform().SetPosition({0.f, 2.f, 4.f});
        own = cam->AddComponent<eng::Camera>();
        // Starts off, so that a run has to switch it on and then off again at its end.
        own->SetEnabled(false);
        sound = Child(root, "DrawSound", false);
        desk = root->AddComponent<InteractableDrawTest>();
        desk->interactableType = InteractionTarget::DrawNCheck1_Start;
        desk->hasIdleAction = true;
        desk->trigger = volume;
        desk->zone = Child(root, "Zone", false);
        desk->testCamera = own;
        desk->drawSound = sound;
        desk->data = std::make_shared<DrawTestData>();
        desk->data->allTests = {{"A", {T, F, T}}, {"B", {F, F, T}}, {"C", {T, T, F}}};
        root->SetActive(true);
        EventManager::UI::OpenPanel.Attach(this, [this](UIPanels, CanvasType) -> eng::SceneObject* {
            eng::SceneObject* o = world().CreateObject("UI_DrawNCheck", nullptr);
            o->SetActive(false);
            o->AddComponent<UIPanel>();
            panel = o->AddComponent<UI_DrawNCheck>();
            panel->testCount = Child(o, "Count")->AddComponent<eng::Text>();
            for (int i = 0; i < 3; ++i) {
                eng::SceneObject* b = Child(o, "Box");
                b->AddComponent<eng::RectTransform>()->SetSizeDelta({100.f, 100.f});
                auto* box = b->AddComponent<DrawingArea>();
                box->_image = b->AddComponent<eng::Image>();
                box->_highlight = Child(b, "Outline", false);
                // Pushed in creation order, which is what makes Box(i) the i-th question.
                panel->questions.push_back(box);
            }
            o->SetActive(true);
            return o;
        });
    }

    void Start() {
        EventManager::Tasks::OnTaskActivated.Raise(
            MakeTask(TaskMiniGameType::DrawNCheck1, InteractionTarget::None));
        ASSERT_TRUE(desk->armed());
        desk->Interact(nullptr);
        tw.StepSeconds(1.1f);
        ASSERT_NE(panel, nullptr);
    }
    DrawingArea& Box(size_t i) { return *panel->questions[i].Get(); }
    void MarkSheet() {
        for (size_t i = 0; i < 3; ++i)
            Box(i).AutoMark();
    }

    InteractableDrawTest* desk = nullptr;
    // Set by the open-panel handler, so it is null until a run has asked for the panel.
    UI_DrawNCheck* panel = nullptr;
    eng::Camera* own = nullptr;
    eng::SceneObject* sound = nullptr;
};

TEST_F(InteractableDrawTestTest, Run_MarksEverySheetInTurnAndHandsBackAfterTheLast) {
    HubOrder order;
    Start();
    EXPECT_TRUE(own->enabled());
    for (const char* count : {"1/3", "2/3", "3/3"}) {
        SCOPED_TRACE(count);
        EXPECT_EQ(panel->testCount->text(), count);
        // Marking takes no time of its own, so a sheet lasts 3.6 s here: 2.6 s to its report and 1
        // s more to the next sheet or, after the third, to the end of the duty.
        MarkSheet();
        tw.StepSeconds(2.6f);  // the grade, then the sheet's report
        EXPECT_FALSE(order.Saw("ItemUse DrawNCheck_End"));
        tw.StepSeconds(1.f);
    }
    EXPECT_TRUE(order.Saw("ItemUse DrawNCheck_End")) << "1 s after the third sheet's report";
    EXPECT_TRUE(order.Saw("ShowHUD"));
    EXPECT_TRUE(order.Saw("EnableReminder"));
    EXPECT_FALSE(order.Saw("EnableInput")) << "input waits for the camera";
    tw.StepSeconds(0.6f);
    EXPECT_TRUE(order.Saw("EnableInput"));
    EXPECT_FALSE(own->enabled());
    EXPECT_TRUE(camera->enabled());
    EXPECT_FALSE(desk->running());
}

TEST_F(InteractableDrawTestTest, Tutorial_OpensTheFirstBoxesOneAtATime) {
    // Has to be set before the start, since the later boxes are already shut by the time the panel
    // has opened.
    desk->isTutorial = true;
    Start();
    auto takes = [&](size_t i) { return Box(i)._image->raycastTarget; };
    auto outlined = [&](size_t i) { return Box(i)._highlight->activeSelf(); };
    // Box 0 is open and outlined; each mark below then moves the outline on to the next box and
    // opens it.
    EXPECT_TRUE(takes(0) && outlined(0));
    EXPECT_FALSE(takes(1) || takes(2));
    Box(0).AutoMark();
    EXPECT_FALSE(outlined(0));
    EXPECT_TRUE(takes(1) && outlined(1));
    EXPECT_FALSE(takes(2));
    Box(1).AutoMark();
    EXPECT_TRUE(takes(2) && outlined(2));
    Box(2).AutoMark();
    // With the last box marked the guidance is over: each box takes the pointer and none is
    // outlined.
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_TRUE(takes(i)) << i;
        EXPECT_FALSE(outlined(i)) << i;
    }
}

TEST_F(InteractableDrawTestTest, PencilSound_StopsWhenTheSheetIsReportedUnderAFinger) {
    Start();
    Box(0).AutoMark();
    Box(1).AutoMark();
    Box(2).PointerDownAt({0, 0});
    EXPECT_TRUE(sound->activeSelf());
    // The finger has not lifted, so no pointer-up can end the sound; the sheet's report has to do
    // it.
    Box(2).AutoMark();
    tw.StepSeconds(2.6f);
    EXPECT_FALSE(sound->activeSelf());
    // A second report for the same sheet changes nothing.
    InteractableDrawTest::OnTestMarked.Raise(100.f, 0.f);
    // The sheet's own report took the index from 0 to 1; a second one that counted would make it
    // 2.
    EXPECT_EQ(desk->testIndex, 1);
}

}  // namespace
}  // namespace game::test
