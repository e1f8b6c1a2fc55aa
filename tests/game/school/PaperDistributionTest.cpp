/*
 * Checks the handing out and collecting of test papers, from the swipe rule to the return of the
 * player. The fixture builds desks, papers and a small panel in code; Start arms the duty,
 * interacts and waits until the panel is open. Tests then raise OnSwipe with a world point in
 * place of a finger, and each accepted swipe takes a desk off the free list and sends the next
 * paper to it. Once the last desk is served a writing time runs, and after it the panel's button
 * collects the papers.
 */
#include "game/school/PaperDistribution.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/school/UI_PaperDistribution.h"
#include "tests/game/school/ExamTestSupport.h"

namespace game::test {
namespace {

TEST(UI_PaperDistributionSwipe, CountsOnlyTravelOfATenthOfThePanel) {
    struct Case {
        eng::Vector2 down, up;
        bool swipe;
    };
    const eng::Vector2 panel{1000.f, 500.f};
    // Travel is taken as a share of the panel on each axis, and the length of that pair is
    // compared with 0.1. A move of (70, 35) on a 1000 by 500 panel gives (0.07, 0.07), length
    // 0.099, and is no swipe; (80, 40) gives (0.08, 0.08), length 0.113, and is one. Exactly a
    // tenth counts, as with 100 across or 50 up.
    const Case cases[] = {
        {{500, 250}, {599, 250}, false}, {{500, 250}, {600, 250}, true},  {{500, 250}, {500, 300}, true},
        {{500, 250}, {500, 299}, false}, {{500, 250}, {430, 215}, false}, {{500, 250}, {420, 210}, true},
        {{500, 250}, {500, 250}, false}, {{0, 0}, {5000, 0}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.up.x << "," << c.up.y);
        EXPECT_EQ(UI_PaperDistribution::IsSwipe(c.down, c.up, panel, 0.1f), c.swipe);
    }
}

/// Three pupils with a desk each, three papers on the teacher's pile, and the panel served for the run.
class PaperDistributionTest : public PupilsTest {
public:
    PaperDistributionTest() {
        eng::SceneObject* root = world().CreateObject("PaperDistribution", nullptr);
        root->SetActive(false);
        auto* volume = root->AddComponent<eng::BoxCollider>();
        volume->isTrigger = true;
        duty = root->AddComponent<PaperDistribution>();
        duty->hasIdleAction = true;
        duty->trigger = volume;
        duty->zone = Child(root, "Zone", false);
        duty->interactionPos = &Child(root, "Stand")->transform();
        duty->testCamera = Child(root, "TestCamera")->AddComponent<eng::Camera>();
        // Starts disabled, so that a test can see the duty give the view back by finding it
        // disabled again.
        duty->testCamera->SetEnabled(false);
        duty->fillSound = Child(root, "FillSound", false);
        duty->pupils = roster;
        for (int i = 0; i < 3; ++i) {
            // Desks stand at x 0, 2 and 4, which makes the nearest one to a swipe point easy to
            // work out.
            eng::Vector3 seat{static_cast<float>(i) * 2.f, 0.8f, 6.f};
            AddPupil(seat + eng::Vector3{0.f, -0.8f, -0.6f});
            eng::Transform& desk = Child(root, "Desk")->transform();
            desk.SetPosition(seat);
            duty->testPositions.push_back(&desk);
            eng::Transform& paper = Child(root, "Paper")->transform();
            // The papers lie 1 cm apart, so each has its own place on the pile and a paper
            // returned to the wrong place would show against a 1 mm tolerance.
            paper.SetPosition({-2.f, 0.9f, 1.f + 0.01f * static_cast<float>(i)});
            duty->tests3D.push_back(&paper);
        }
        root->SetActive(true);
        EventManager::UI::OpenPanel.Attach(this, [this](UIPanels, CanvasType) -> eng::SceneObject* {
            eng::SceneObject* o = world().CreateObject("UI_PaperDistribution", nullptr);
            o->SetActive(false);
            o->AddComponent<UIPanel>();
            panel = o->AddComponent<UI_PaperDistribution>();
            eng::SceneObject* btn = Child(o, "Close");
            btn->AddComponent<eng::RectTransform>();
            panel->closeBtn = btn->AddComponent<eng::Button>();
            // Locked from the start; the duty unlocks it when the writing time is over.
            panel->closeBtn->SetInteractable(false);
            o->SetActive(true);
            return o;
        });
    }

    // Arming comes first and is checked, since the interaction is meant for an armed duty. The 1.1
    // s cover the start up to the open panel.
    void Start(std::vector<TaskCharacter> roles) {
        EventManager::Tasks::OnTaskActivated.Raise(TaskFor(roles, TaskMiniGameType::PaperDistribution));
        ASSERT_TRUE(duty->armed());
        duty->Interact(nullptr);
        tw.StepSeconds(1.1f);
        ASSERT_NE(panel, nullptr);
    }
    /// Desk i has its paper.
    bool Served(size_t i) {
        // A desk counts as served once its transform is missing from the free list. An empty list
        // therefore reads as served for any desk, so ask only after arming has filled it.
        return std::ranges::find(duty->availableTestPositions, duty->testPositions[i]) ==
               duty->availableTestPositions.end();
    }

    PaperDistribution* duty = nullptr;
    UI_PaperDistribution* panel = nullptr;
};

TEST_F(PaperDistributionTest, Swipes_FillTheNearestFreeDeskEachTime) {
    Start(AllRoles());
    // This point is 0.4 from the first desk, 1.6 from the second and 3.6 from the third, so
    // repeated swipes here fill them in that order.
    const eng::Vector3 nearFirst{0.4f, 0.8f, 6.f};
    PaperDistribution::OnSwipe.Raise(nearFirst);
    EXPECT_TRUE(Served(0));
    EXPECT_FALSE(Served(1));
    PaperDistribution::OnSwipe.Raise(nearFirst);
    EXPECT_TRUE(Served(1)) << "the same point fills the next nearest desk";
    EXPECT_FALSE(Served(2));
    // Swipes mark a desk at once, but the paper takes time to get there; 0.6 s is enough for both.
    tw.StepSeconds(0.6f);
    EXPECT_LT(Gap(duty->tests3D[0]->position(), duty->testPositions[0]->position()), 1e-3f);
    EXPECT_LT(Gap(duty->tests3D[1]->position(), duty->testPositions[1]->position()), 1e-3f);
    PaperDistribution::OnSwipe.Raise(nearFirst);
    EXPECT_TRUE(Served(2));
    EXPECT_TRUE(duty->fillSound->activeSelf()) << "the writing time runs";
    PaperDistribution::OnSwipe.Raise(nearFirst);
    EXPECT_EQ(duty->testIndex, 3) << "no desk is left for a fourth swipe";
    // The writing time counts from the third swipe: the button is still locked after 4.8 s and
    // open after 5.1 s.
    tw.StepSeconds(4.8f);
    EXPECT_FALSE(panel->closeBtn->interactable());
    tw.StepSeconds(0.3f);
    EXPECT_TRUE(panel->closeBtn->interactable());
    EXPECT_FALSE(duty->fillSound->activeSelf());
}

TEST_F(PaperDistributionTest, Bell_ReturnsThePapersOneAfterAnotherAndEndsTheTask) {
    HubOrder order;
    Start(AllRoles());
    for (int i = 0; i < 3; ++i)
        PaperDistribution::OnSwipe.Raise(duty->testPositions[static_cast<size_t>(i)]->position());
    // Long enough for the papers to land and the writing time to pass, so the button is unlocked
    // before it is pressed.
    tw.StepSeconds(5.6f);
    const std::vector<eng::Vector3> pile = duty->orgTestPos;
    panel->closeBtn->Press();
    tw.StepSeconds(0.5f);
    EXPECT_LT(Gap(duty->tests3D[0]->position(), pile[0]), 1e-3f);
    EXPECT_GT(Gap(duty->tests3D[2]->position(), pile[2]), 0.01f) << "the last starts 0.3 s later";
    tw.StepSeconds(0.35f);
    EXPECT_LT(Gap(duty->tests3D[2]->position(), pile[2]), 1e-3f);
    EXPECT_FALSE(order.Saw("ItemUse PaperDistribution_End"));
    // The end is reported only after the last paper is home: not yet 0.85 s after the press, but
    // by 1.55 s.
    tw.StepSeconds(0.7f);
    EXPECT_TRUE(order.Saw("ItemUse PaperDistribution_End"));
    // No drawing test follows here, so the duty gives the player back itself.
    EXPECT_FALSE(order.Saw("ShowHUD"));
    tw.StepSeconds(2.1f);
    EXPECT_TRUE(order.Saw("ShowHUD"));
    EXPECT_TRUE(order.Saw("EnableInput"));
    EXPECT_TRUE(camera->enabled());
    EXPECT_FALSE(duty->testCamera->enabled());
}

TEST_F(PaperDistributionTest, PanelBackedOutOf_GivesThePlayerBackWithThePapersOnThePile) {
    HubOrder order;
    Start(AllRoles());
    PaperDistribution::OnSwipe.Raise(duty->testPositions[0]->position());
    // The panel is closed early, after 0.2 s, with one paper sent and two desks still free.
    tw.StepSeconds(0.2f);
    const std::vector<eng::Vector3> pile = duty->orgTestPos;
    // Closes the panel itself, since the button is still locked at this point and would lead to
    // the ordinary end.
    panel->gameObject().GetComponent<UIPanel>()->Close();
    tw.Step();
    EXPECT_FALSE(duty->running());
    EXPECT_TRUE(order.Saw("ShowHUD"));
    EXPECT_TRUE(order.Saw("EnableInput"));
    EXPECT_TRUE(camera->enabled());
    EXPECT_FALSE(duty->testCamera->enabled());
    // One frame has passed since the closing, so the paper is put back at once instead of gliding.
    EXPECT_LT(Gap(duty->tests3D[0]->position(), pile[0]), 1e-3f);
    PaperDistribution::OnSwipe.Raise(duty->testPositions[1]->position());
    EXPECT_EQ(duty->testIndex, 1) << "swipes end with the run";
}

TEST_F(PaperDistributionTest, ArmingAgain_StartsTheRegisterAfreshWithoutRepeats) {
    std::vector<TaskCharacter> roles = AllRoles();
    // The first role is listed twice and the task raised twice, so both a repeat within one task
    // and leftovers of an earlier arming would make the lists longer than three.
    roles.push_back(roles.front());
    auto task = TaskFor(roles, TaskMiniGameType::PaperDistribution);
    EventManager::Tasks::OnTaskActivated.Raise(task);
    EventManager::Tasks::OnTaskActivated.Raise(task);
    ASSERT_EQ(duty->students.size(), 3u);
    for (size_t i = 0; i < 3; ++i)
        EXPECT_EQ(duty->students[i].Get(), pupils[i]);
    EXPECT_EQ(duty->orgTestPos.size(), 3u);
    EXPECT_EQ(duty->availableTestPositions.size(), 3u);
}

TEST_F(PaperDistributionTest, NearestDesk_FirstWinsATie) {
    const std::vector<eng::Vector3> desks{{1, 0, 0}, {-1, 0, 0}, {5, 0, 0}};
    // From the origin the first two desks are both 1 away and the lower index wins. From x = 4 the
    // distances are 3, 5 and 1, which gives index 2. An empty list gives a false result.
    EXPECT_EQ(PaperDistribution::NearestDesk(desks, {0, 0, 0}), 0u);
    EXPECT_EQ(PaperDistribution::NearestDesk(desks, {4, 0, 0}), 2u);
    EXPECT_FALSE(PaperDistribution::NearestDesk({}, {0, 0, 0}));
}

}  // namespace
}  // namespace game::test
