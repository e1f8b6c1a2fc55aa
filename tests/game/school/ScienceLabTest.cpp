/*
 * Plays the flask-pouring game by feeding taps and holds straight into the panel, then reading its
 * progress beside the lab's own state. The fixture wires one lab with two flasks and answers the
 * open-panel event with a panel it builds, so the panel pointer stays null until a test starts the
 * lab. Pouring has a fixed order, blue then orange, and each flask gives half of the progress. A
 * separate test pins which cheer goes with which place.
 */
#include <gtest/gtest.h>

#include "engine/ui/Image.h"
#include "game/school/InteractableScienceLab.h"
#include "game/school/UI_ScienceLab.h"
#include "tests/game/school/ExamTestSupport.h"

namespace game::test {
namespace {

/// The lab with its camera at the origin facing +z, the blue flask 2 m ahead on the left and the orange
/// one on the right, and five pupils taking part.
class ScienceLabTest : public PupilsTest {
public:
    ScienceLabTest() {
        for (int i = 0; i < 5; ++i)
            AddPupil({static_cast<float>(i), 0.f, 6.f});
        eng::SceneObject* root = world().CreateObject("Lab", nullptr);
        // The root stays inactive until the lab's references are set, so the lab does not go
        // active half wired.
        root->SetActive(false);
        auto* volume = root->AddComponent<eng::BoxCollider>();
        volume->isTrigger = true;
        eng::SceneObject* cam = Child(root, "LabCamera");
        own = cam->AddComponent<eng::Camera>();
        own->SetEnabled(false);
        blue = Flask(root, "BlueFlask", -0.5f);
        orange = Flask(root, "OrangeFlask", 0.5f);
        fill = Child(root, "Fill");
        lab = root->AddComponent<InteractableScienceLab>();
        lab->interactableType = InteractionTarget::ScienceLab;
        lab->hasIdleAction = true;
        lab->gameType = TaskMiniGameType::Fireworks;
        lab->trigger = volume;
        lab->zone = Child(root, "Zone", false);
        lab->labCamera = own;
        lab->blueFlask = blue;
        lab->orangeFlask = orange;
        lab->flaskFill = fill;
        root->SetActive(true);
        EventManager::UI::OpenPanel.Attach(this, [this](UIPanels, CanvasType) -> eng::SceneObject* {
            eng::SceneObject* o = world().CreateObject("UI_ScienceLab", nullptr);
            o->AddComponent<UIPanel>();
            panel = o->AddComponent<UI_ScienceLab>();
            // The tap looks for flasks on this layer, so the name must match the one that Flask
            // gives them.
            panel->raycastLayer = 1 << eng::Layers::NameToLayer("Interactable");
            panel->holdToFill = Child(o, "HoldToFill", false);
            return o;
        });
        tw.Step();
    }

    eng::SceneObject* Flask(eng::SceneObject* root, const char* name, float x) {
        eng::SceneObject* f = Child(root, name);
        f->SetLayer(eng::Layers::NameToLayer("Interactable"));
        f->transform().SetPosition({x, 0.f, 2.f});
        f->AddComponent<eng::BoxCollider>()->size = {0.3f, 0.5f, 0.3f};
        return f;
    }
    void Tap(eng::SceneObject* flask) {
        // The tap goes where the lab camera sees the flask, so a moved flask needs no new screen
        // coordinates.
        eng::Vector3 s = own->WorldToScreenPoint(flask->transform().position());
        panel->TapAt({s.x, s.y});
    }
    /// Holds the finger down for `seconds` of physics steps.
    void Hold(float seconds) {
        // The small margin keeps rounding in the summed time from adding a step: 2.5 s should give
        // 125 steps of 0.02 s, not 126.
        for (float t = 0.f; t < seconds - 1e-4f; t += kStep)
            panel->Hold(kStep);
    }

    static constexpr float kStep = 0.02f;
    eng::Camera* own = nullptr;
    eng::SceneObject *blue = nullptr, *orange = nullptr, *fill = nullptr;
    InteractableScienceLab* lab = nullptr;
    UI_ScienceLab* panel = nullptr;
};

TEST_F(ScienceLabTest, Pours_HoldByHalvesPauseOnReleaseAndReportTenSecondsAfterTheLastFlaskEmpties) {
    HubOrder hub;
    EventManager::Tasks::OnTaskActivated.Raise(TaskFor(AllRoles(), TaskMiniGameType::Fireworks));
    lab->Interact(nullptr);
    EXPECT_FALSE(hub.Saw("ItemUse ScienceLab")) << "the start reports nothing";
    tw.StepSeconds(1.1f);
    ASSERT_NE(panel, nullptr);
    ASSERT_EQ(lab->students.size(), 5u);
    Tap(orange);
    EXPECT_EQ(panel->sequenceStep, UI_ScienceLab::WaitBlue) << "the orange flask waits its turn";
    Tap(blue);
    ASSERT_EQ(panel->sequenceStep, UI_ScienceLab::PourBlue);
    EXPECT_EQ(lab->pickedFlaskIndex, 0);
    // Each row goes on from the state the row before left; within a row the hold comes first, then
    // the release, then the tap. A full pour takes 10 s of holding, so 2.5 s adds 0.25. Blue stops
    // at half: the further 1 s adds nothing until orange is tapped, and the 5.1 s on orange end at
    // 1, not 1.01.
    const struct {
        const char* what;
        float hold;
        bool release;
        eng::SceneObject* tap;
        float progress;
        int step;
        bool pouring;
        bool hint;
    } timeline[] = {
        {"half a pour", 2.5f, false, nullptr, 0.25f, UI_ScienceLab::PourBlue, true, false},
        {"finger lifted", 0.f, true, nullptr, 0.25f, UI_ScienceLab::PourBlue, false, true},
        {"pressed again", 2.5f, false, nullptr, 0.5f, UI_ScienceLab::WaitOrange, false, false},
        {"still held after half", 1.f, false, nullptr, 0.5f, UI_ScienceLab::WaitOrange, false, false},
        {"orange tapped", 0.f, false, orange, 0.5f, UI_ScienceLab::PourOrange, false, true},
        {"orange poured", 5.1f, false, nullptr, 1.f, UI_ScienceLab::Reaction, false, false},
    };
    for (const auto& t : timeline) {
        Hold(t.hold);
        if (t.release) panel->Release();
        if (t.tap) Tap(t.tap);
        EXPECT_NEAR(panel->_progress, t.progress, 1e-4f) << t.what;
        EXPECT_EQ(panel->sequenceStep, t.step) << t.what;
        EXPECT_EQ(lab->isFilling, t.pouring) << t.what;
        EXPECT_EQ(panel->holdToFill->activeSelf(), t.hint) << t.what;
    }
    EXPECT_NEAR(lab->blueFillAmount, 0.f, 1e-5f);
    EXPECT_NEAR(lab->orangeFillAmount, 0.f, 1e-5f);
    EXPECT_NEAR(fill->transform().localScale().y, 1.f, 1e-5f);
    EXPECT_EQ(lab->buzz(), InteractableScienceLab::Buzz::Heavy);
    // Counted from the end of the pour, 3.1 s is past the start of the cheer, 9.8 s is still too
    // early for the report and 10.1 s is late enough.
    tw.StepSeconds(3.1f);
    EXPECT_EQ(lab->buzz(), InteractableScienceLab::Buzz::None) << "the cheer stops the buzz";
    tw.StepSeconds(6.7f);
    EXPECT_FALSE(hub.Saw("ItemUse ScienceLab"));
    tw.StepSeconds(0.3f);
    EXPECT_EQ(std::ranges::count(hub.seen, std::string("ItemUse ScienceLab")), 1);
    EXPECT_TRUE(hub.Saw("EnableInput"));
}

TEST(ScienceLabCheer, EveryPlaceInTheTaskHasACheerOfItsOwn) {
    // Four cheers are handed out in turn, so place 4 begins again with the cheer of place 0 and
    // place 5 repeats place 1.
    const char* want[] = {"Cheer", "HappyJump", "ClapStand", "Victory", "Cheer", "HappyJump"};
    for (size_t i = 0; i < std::size(want); ++i)
        EXPECT_EQ(InteractableScienceLab::CheerFor(i), want[i]) << "place " << i;
}

}  // namespace
}  // namespace game::test
