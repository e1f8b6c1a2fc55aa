/*
 * Tests the exam duty in which the player turns to look at pupils and catches the cheating ones by
 * holding the look. The fixture builds a room whose panel answers the open-panel event and whose
 * dice are scripted, so a test decides who cheats. Activating the task arms the duty and
 * interacting starts it; the tests then turn the panel's look and step time, with about 3 s of
 * watching for a catch. Other tests check the random roll on its own and the ways the player is
 * handed back.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "game/school/InteractableCheatCatch.h"
#include "game/school/UI_CheatCatch.h"
#include "tests/game/school/ExamTestSupport.h"

namespace game::test {
namespace {

/// The exam duty at the origin facing +z, three pupils 5 m ahead at x = -2, 0 and 2.
class InteractableCheatCatchTest : public PupilsTest {
public:
    InteractableCheatCatchTest() {
        for (float x : {-2.f, 0.f, 2.f})
            AddPupil({x, 0.f, 5.f});
        // Away from the spot, so that being put back can be told from having stayed there.
        start = {3.f, 0.f, -4.f};
        refs->transform().SetPosition(start);
        eng::SceneObject* root = world().CreateObject("CheatCatch", nullptr);
        // Kept inactive until its fields are filled in, so switching it on below finds the
        // trigger, zone and papers in place.
        root->SetActive(false);
        auto* volume = root->AddComponent<eng::BoxCollider>();
        volume->isTrigger = true;
        zone = Child(root, "Zone", false);
        spot = Child(root, "TeacherSpot");
        paper = Child(root, "Paper", false);
        catcher = root->AddComponent<InteractableCheatCatch>();
        catcher->interactableType = InteractionTarget::CheatCatch_Start;
        catcher->hasIdleAction = true;
        catcher->trigger = volume;
        catcher->zone = zone;
        catcher->interactionPos = &spot->transform();
        catcher->tests = {paper};
        catcher->raycastLayer = 1 << eng::Layers::NameToLayer("Interactable");
        catcher->caughtHeight = 0.f;
        root->SetActive(true);
        // Draws are read at call time, so a test can set them after construction: the listed ones
        // are used up first, then the one fixed value repeats. Its default of 1 makes a pupil
        // cheat.
        catcher->random = [this](int, int) { return draws.empty() ? always : Next(); };
        EventManager::UI::OpenPanel.Attach(this, [this](UIPanels, CanvasType) -> eng::SceneObject* {
            eng::SceneObject* o = world().CreateObject("UI_CheatCatch", nullptr);
            o->SetActive(false);
            o->AddComponent<UIPanel>();
            panel = o->AddComponent<UI_CheatCatch>();
            panel->fillImage = AddImage(o, "Ring");
            panel->fillBar = AddImage(o, "Bar");
            o->SetActive(true);
            return o;
        });
    }

    int Next() {
        int d = draws.front();
        draws.erase(draws.begin());
        return d;
    }

    void Begin() {
        EventManager::Tasks::OnTaskActivated.Raise(TaskFor(AllRoles(), TaskMiniGameType::CheatCatch));
        catcher->Interact(nullptr);
    }

    /// Turns the panel's look toward pupil `i`.
    void LookAt(int i) {
        eng::Vector3 d = pupils[i]->transform().position() - spot->transform().position();
        // Yaw is measured from +z toward +x, hence x before z. With the spot at the origin, the
        // pupil at (2, 0, 5) gives atan2(2, 5), about 21.8 degrees.
        panel->look().m_HorizontalRot = glm::degrees(std::atan2(d.x, d.z));
        panel->look().m_VerticalRot = 0.f;
        tw.Step(2);  // the view turns late in the frame; the probe sees it in the next
    }
    void LookAway() {
        panel->look().m_HorizontalRot = 180.f;
        tw.Step(2);
    }

    bool InExam(int i) const { return catcher->FindPupil(pupils[i]) != nullptr; }

    std::vector<int> draws;
    int always = 1;
    eng::Vector3 start{0.f};
    InteractableCheatCatch* catcher = nullptr;
    // Null until the duty asks for its panel.
    UI_CheatCatch* panel = nullptr;
    eng::SceneObject *zone = nullptr, *spot = nullptr, *paper = nullptr;
};

TEST(CheatCatchReroll, CheatsOnADrawOfOneAndNeverLeavesTheRoomHonest) {
    // One draw per pupil, and a 1 cheats. When no 1 comes up the first pupil is made to cheat: 0,
    // 2, 3 gives true, false, false. An empty room stays empty.
    const struct {
        std::vector<int> draws;
        std::vector<bool> cheating;
    } cases[] = {
        {{1, 0, 2, 3}, {true, false, false, false}},
        {{3, 1, 1}, {false, true, true}},
        {{0, 2, 3}, {true, false, false}},
        {{2}, {true}},
        {{}, {}},
    };
    for (const auto& c : cases) {
        size_t next = 0;
        auto dice = [&](int lo, int hi) {
            EXPECT_EQ(lo, 0);
            EXPECT_EQ(hi, 4);
            return c.draws[next++];
        };
        EXPECT_EQ(InteractableCheatCatch::Reroll(c.draws.size(), dice), c.cheating);
    }
}

TEST_F(InteractableCheatCatchTest, Start_SkipsUnansweredAndRepeatedPupilsAndTakesInteractionOff) {
    HubOrder hub;
    EventManager::Tasks::OnTaskActivated.Raise(
        TaskFor({TaskCharacter::Student1, TaskCharacter::Student6, TaskCharacter::Student1,
                 TaskCharacter::Student2, TaskCharacter::Student3},
                TaskMiniGameType::CheatCatch));
    EXPECT_TRUE(zone->activeSelf());
    catcher->Interact(nullptr);
    // Student6 has no pupil and the second Student1 is a repeat, so five names leave three
    // cheaters in task order. The last of them gets the left pose, the others the right.
    ASSERT_EQ(catcher->cheaters.size(), 3u);
    const char* poses[] = {"Cheat-Right", "Cheat-Right", "Cheat-Left"};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(catcher->cheaters[i].student.Get(), pupils[i]);
        EXPECT_EQ(catcher->cheaters[i].animKey, poses[i]);
    }
    EXPECT_TRUE(hub.Saw("DisableInput")) << "a still player must not pick things up mid-exam";
    EXPECT_TRUE(hub.Saw("ItemUse CheatCatch_Start"));
    tw.StepSeconds(1.1f);
    EXPECT_LT(Gap(refs->transform().position(), spot->transform().position()), 1e-3f);
    EXPECT_TRUE(paper->activeSelf());
    ASSERT_NE(panel, nullptr);
}

TEST_F(InteractableCheatCatchTest, Watch_MovesStraightToAnotherCheaterWithItsProgressAndFreezesTheRoll) {
    always = 0;
    draws = {1, 1, 1};  // the first roll: everybody cheats; later rolls would leave only the first
    Begin();
    tw.StepSeconds(3.1f);
    LookAt(0);
    EXPECT_EQ(catcher->studentUnderWatch.Get(), pupils[0]);
    tw.StepSeconds(1.5f);
    LookAt(2);
    EXPECT_EQ(catcher->studentUnderWatch.Get(), pupils[2]);
    EXPECT_GT(panel->fillImage->fillAmount(), 0.4f) << "the ring keeps its progress";
    tw.StepSeconds(1.f);  // past the 5.5 s roll, which the watch holds off
    // A roll at this point would draw 0 for the pupils and leave just the first one cheating, so
    // finding pupils 1 and 2 still cheating proves that none took place. The watch stands at about
    // 2.5 s here, 1.5 s of it from the first pupil, still short of a catch.
    EXPECT_TRUE(catcher->FindPupil(pupils[2])->cheating);
    EXPECT_TRUE(catcher->FindPupil(pupils[1])->cheating);
    tw.StepSeconds(1.f);
    EXPECT_FALSE(InExam(2)) << "caught 3 s after the watch began";
    EXPECT_TRUE(InExam(0));
    EXPECT_FLOAT_EQ(panel->caughtCount, 1.f);
    EXPECT_EQ(catcher->studentUnderWatch.Get(), nullptr);
    EXPECT_FLOAT_EQ(panel->fillImage->fillAmount(), 0.f);
}

TEST_F(InteractableCheatCatchTest, LookingAtAWriterOrAwayStopsTheWatch) {
    // Pupil 1 draws a 0 and so writes, while its two neighbours cheat.
    draws = {1, 0, 1};
    always = 1;
    Begin();
    tw.StepSeconds(3.1f);
    LookAt(1);
    EXPECT_EQ(catcher->studentUnderWatch.Get(), nullptr) << "a writing pupil is not watched";
    LookAt(0);
    tw.StepSeconds(1.f);
    LookAt(1);
    EXPECT_EQ(catcher->studentUnderWatch.Get(), nullptr);
    EXPECT_FLOAT_EQ(panel->fillImage->fillAmount(), 0.f);
    EXPECT_FLOAT_EQ(catcher->targetFov, catcher->_camFov) << "the view eases back out";
}

TEST_F(InteractableCheatCatchTest, ThirdCatch_EndsTheDutyTwoAndAHalfSecondsLater) {
    HubOrder hub;
    float fov = refs->mainCamera->fieldOfView;
    Begin();
    tw.StepSeconds(3.1f);
    // 3.1 s on a pupil is just over the 3 s that a catch takes.
    for (int i = 0; i < 3; ++i) {
        LookAt(i);
        tw.StepSeconds(3.1f);
        LookAway();
        tw.StepSeconds(0.5f);
        EXPECT_EQ(catcher->_caughtCheaters, i + 1);
    }
    EXPECT_FLOAT_EQ(panel->caughtCount, 3.f);
    EXPECT_FALSE(hub.Saw("ItemUse CheatCatch_End"));
    tw.StepSeconds(2.1f);
    EXPECT_FALSE(hub.Saw("ItemUse CheatCatch_End")) << "2.3 s after the last tag";
    tw.StepSeconds(0.4f);
    EXPECT_TRUE(hub.Saw("ItemUse CheatCatch_End"));
    EXPECT_TRUE(hub.Saw("EnableInput"));
    EXPECT_TRUE(hub.Saw("EnableReminder"));
    EXPECT_LT(Gap(refs->transform().position(), start), 1e-3f);
    EXPECT_FLOAT_EQ(refs->mainCamera->fieldOfView, fov);
    EXPECT_FALSE(paper->activeSelf());
    EXPECT_TRUE(hands->activeSelf());
    EXPECT_FALSE(catcher->running());
}

TEST_F(InteractableCheatCatchTest, NoPanel_GivesThePlayerBack) {
    // With the fixture's handler gone, nothing answers the duty's request for a panel.
    EventManager::UI::OpenPanel.DetachOwner(this);
    HubOrder hub;
    Begin();
    tw.StepSeconds(1.2f);
    EXPECT_TRUE(tw.log().Saw("UI_CheatCatch"));
    EXPECT_TRUE(hub.Saw("EnableInput"));
    EXPECT_FALSE(catcher->running());
    EXPECT_TRUE(hands->activeSelf());
}

TEST_F(InteractableCheatCatchTest, PanelBackedOutOfMidExam_GivesThePlayerBackWithoutReportingTheEnd) {
    HubOrder hub;
    Begin();
    tw.StepSeconds(3.1f);
    LookAt(0);
    panel->gameObject().GetComponent<UIPanel>()->Close();
    // Longer than the 3 s a catch takes, so a watch that outlived the panel would show up in the
    // caught count.
    tw.StepSeconds(4.f);
    EXPECT_TRUE(hub.Saw("EnableInput"));
    EXPECT_FALSE(hub.Saw("ItemUse CheatCatch_End"));
    EXPECT_FALSE(catcher->running());
    EXPECT_LT(Gap(refs->transform().position(), start), 1e-3f);
    EXPECT_FALSE(paper->activeSelf());
    EXPECT_EQ(catcher->_caughtCheaters, 0);
}

}  // namespace
}  // namespace game::test
