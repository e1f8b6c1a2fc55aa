/*
 * Tests two duty panels built in code: one whose bar gains a third with each tag and rings a bell
 * when full, and one whose pat-down needs a finger on the screen and an aim held on an item. Both
 * fixtures add the panel to an inactive object, fill in its references and then activate it. Bar,
 * timer and zoom move with stepped time, so most checks follow a step.
 */
#include <gtest/gtest.h>

#include "engine/ui/Image.h"
#include "game/school/InspectionItem.h"
#include "game/school/InteractableHallMonitor.h"
#include "game/school/UI_CheatCatch.h"
#include "game/school/UI_HallMonitor.h"
#include "tests/game/school/ExamTestSupport.h"

namespace game::test {
namespace {

class UI_CheatCatchTest : public PupilsTest {
public:
    UI_CheatCatchTest() {
        eng::SceneObject* o = world().CreateObject("UI_CheatCatch", nullptr);
        o->SetActive(false);
        panel = o->AddComponent<UI_CheatCatch>();
        panel->fillBar = AddImage(o, "Bar");
        panel->caughtTxt = AddText(o, "TagText");
        o->SetActive(true);
    }
    UI_CheatCatch* panel = nullptr;
};

TEST_F(UI_CheatCatchTest, Bell_RingsOnlyOnceTheThirdCatchHasFilledTheBar) {
    for (int i = 1; i <= 3; ++i) {
        SCOPED_TRACE(i);
        // After the third call the bar still has to go from 2/3 to 1, and bellRang() stays false
        // until it has, which takes no more than 0.3 s.
        panel->ShowTag();
        EXPECT_FALSE(panel->bellRang()) << "before the bar has moved";
        tw.StepSeconds(0.3f);
        EXPECT_NEAR(panel->fillBar->fillAmount(), i / 3.f, 1e-3f);
        EXPECT_EQ(panel->bellRang(), i == 3);
        const std::string& tag = panel->caughtTxt->text();
        EXPECT_TRUE(tag == "Gotcha!" || tag == "Get Out!") << tag;
    }
}

/// The hall panel over a player 2 m in front of a pupil's revealed item, the aim on it.
class UI_HallMonitorTest : public PupilsTest {
public:
    UI_HallMonitorTest() {
        eng::SceneObject* prop = world().CreateObject("Pocket", nullptr);
        prop->SetLayer(eng::Layers::NameToLayer("Interactable"));
        prop->transform().SetPosition({0.f, 1.6f, 2.f});
        item = prop->AddComponent<InspectionItem>();
        auto* box = prop->AddComponent<eng::BoxCollider>();
        box->size = eng::Vector3{0.4f};
        item->col = box;
        eng::SceneObject* o = world().CreateObject("UI_HallMonitor", nullptr);
        o->SetActive(false);
        panel = o->AddComponent<UI_HallMonitor>();
        panel->fillImage = AddImage(o, "Fill");
        // raycastLayer is a bit mask, so the layer's index is shifted into it. The prop sits on
        // the same layer; otherwise the aim would not find it.
        panel->raycastLayer = 1 << eng::Layers::NameToLayer("Interactable");
        o->SetActive(true);
        InteractableHallMonitor::OnItemFound.Attach(this, [this](InspectionItem* i) { found.push_back(i); });
        tw.Step();
    }
    ~UI_HallMonitorTest() override { InteractableHallMonitor::OnItemFound.DetachOwner(this); }

    // Sets up a motionless touch of the given length. Time does not pass here but in the steps
    // that follow.
    void Finger(float seconds) { tw.input().TouchLook({0.f, 0.f}, seconds); }

    InspectionItem* item = nullptr;
    UI_HallMonitor* panel = nullptr;
    std::vector<InspectionItem*> found;
};

TEST_F(UI_HallMonitorTest, PatDown_NeedsAFingerDownAndThreeSteadySeconds) {
    panel->EnableMovement();
    tw.StepSeconds(1.f);
    EXPECT_FALSE(panel->_isTimerActive) << "a still screen runs no aim";
    // The touch lasts 1.5 s and the steps up to the look away take 1.3 s. The finger is thus still
    // down when the timer resets, so the lost aim is the cause and not a lift.
    Finger(1.5f);
    tw.StepSeconds(1.f);
    EXPECT_TRUE(panel->_isTimerActive);
    EXPECT_FLOAT_EQ(panel->targetFov, UI_HallMonitor::kPatDownFov);
    // Looking away resets the timer; looking back starts again from nothing.
    panel->look().m_HorizontalRot = 90.f;
    tw.StepSeconds(0.3f);
    EXPECT_FALSE(panel->_isTimerActive);
    EXPECT_FLOAT_EQ(panel->fillImage->fillAmount(), 0.f);
    EXPECT_FLOAT_EQ(panel->targetFov, panel->_camFov);
    panel->look().m_HorizontalRot = 0.f;
    // The touch covers both steps below, 2.5 and 3.3 s in all, which lie on either side of the
    // three seconds. Credit kept from the earlier second of aiming would bring the find before 2.5
    // s.
    Finger(3.5f);
    tw.StepSeconds(2.5f);
    EXPECT_TRUE(found.empty());
    tw.StepSeconds(0.8f);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0], item);
    EXPECT_LT(panel->fillImage->fillAmount(), 0.5f) << "the next pat-down starts from nothing";
}

}  // namespace
}  // namespace game::test
