/*
 * Plays a whole room inspection, from the activated task through taps on hidden notes to the
 * return to the player's camera. The fixture wires the inspection, its own camera and three notes,
 * and answers the panel request with a panel it keeps a pointer to. Begin starts the run, after
 * which Tap turns a note's place into a screen point and hands it to that panel. The panel and the
 * inspection then work through timed sequences, so the order of the taps and the seconds between
 * them are part of what is tested.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/Image.h"
#include "game/school/CheatingNote.h"
#include "game/school/InteractableRoomInspection.h"
#include "game/school/UI_CheatingNotes.h"
#include "tests/game/school/SchoolTestSupport.h"

namespace game::test {
namespace {

/// The inspection with three notes 3 m ahead of its camera at x = -1, 0 and 1, one camera place each.
class RoomInspectionTest : public SchoolTest {
public:
    RoomInspectionTest() {
        eng::SceneObject* root = world().CreateObject("RoomInspection", nullptr);
        root->SetActive(false);
        auto* volume = root->AddComponent<eng::BoxCollider>();
        volume->isTrigger = true;
        eng::SceneObject* cam = Child(root, "InspectionCamera");
        own = cam->AddComponent<eng::Camera>();
        own->SetEnabled(false);
        view = Child(cam, "ViewPos");
        // Half a metre in front of the inspection camera; a found note is parented here while it
        // is shown.
        view->transform().SetLocalPosition({0.f, 0.f, 0.5f});
        bin = Child(root, "Bin", false);
        trashPos = Child(bin, "TrashPos");
        shelf = Child(root, "Shelf");
        inspection = root->AddComponent<InteractableRoomInspection>();
        for (float x : {-1.f, 0.f, 1.f}) {
            eng::SceneObject* n = Child(shelf, "Note", false);
            // The layer must be the one in the panel's raycastLayer mask set below, or taps would
            // pass through the notes.
            n->SetLayer(eng::Layers::NameToLayer("Interactable"));
            n->transform().SetPosition({x, 0.f, 3.f});
            // At 0.4 m wide and 1 m apart the colliders leave gaps, so a tap at one note's centre
            // cannot hit its neighbour.
            n->AddComponent<eng::BoxCollider>()->size = {0.4f, 0.4f, 0.1f};
            n->AddComponent<CheatingNote>();
            // Notes, cheatingNotes and cameraPositions are filled in the same pass, so one index
            // means the same note in all three.
            notes.push_back(n);
            inspection->cheatingNotes.push_back(&n->transform());
            eng::SceneObject* place = Child(root, "Place");
            inspection->cameraPositions.push_back(&place->transform());
        }
        inspection->interactableType = InteractionTarget::RoomInspection_Start;
        inspection->hasIdleAction = true;
        inspection->trigger = volume;
        inspection->zone = Child(root, "Zone", false);
        inspection->testCamera = own;
        inspection->trashBin = bin;
        inspection->viewPos = &view->transform();
        inspection->trashPos = &trashPos->transform();
        root->SetActive(true);
        // Answers any panel request with the notes panel and remembers it, since Tap and the
        // checks need it. It stays null until the inspection asks for a panel.
        EventManager::UI::OpenPanel.Attach(this, [this](UIPanels, CanvasType) -> eng::SceneObject* {
            eng::SceneObject* o = world().CreateObject("UI_CheatingNotes", nullptr);
            o->AddComponent<UIPanel>();
            panel = o->AddComponent<UI_CheatingNotes>();
            panel->raycastLayer = 1 << eng::Layers::NameToLayer("Interactable");
            panel->fillbar = Child(o, "Fill")->AddComponent<eng::Image>();
            return o;
        });
        EventManager::TutorialOnboarding::HidePointer.Attach(this, [this] { ++pointerHidden; });
        tw.Step();
    }
    // The handler captures this fixture, so it must be detached before the fixture goes. OpenPanel
    // is detached by the base destructor.
    ~RoomInspectionTest() override { EventManager::TutorialOnboarding::HidePointer.DetachOwner(this); }

    // The task is activated before the interaction, with the inspection's own type as its first
    // target. The 1.1 s let the opening run, after which the tests expect the panel to exist and
    // the inspection camera to be on.
    void Begin() {
        EventManager::Tasks::OnTaskActivated.Raise(
            MakeTask(TaskMiniGameType::None, InteractionTarget::RoomInspection_Start));
        inspection->Interact(nullptr);
        tw.StepSeconds(1.1f);
    }
    /// A tap on note `i` as the inspection camera shows it; -1 taps beside every note.
    void Tap(int i) {
        // Where the note lies on the shelf; a found one has gone to the bin.
        eng::Vector3 at =
            i < 0 ? eng::Vector3{3.f, 0.f, 3.f} : eng::Vector3{-1.f + static_cast<float>(i), 0.f, 3.f};
        // Projected anew for each tap with the camera's current pose, so the aim holds even if the
        // camera has moved since the last one.
        eng::Vector3 screen = own->WorldToScreenPoint(at);
        panel->TapAt({screen.x, screen.y});
    }

    eng::Camera* own = nullptr;
    eng::SceneObject *view = nullptr, *bin = nullptr, *trashPos = nullptr, *shelf = nullptr;
    std::vector<eng::SceneObject*> notes;
    InteractableRoomInspection* inspection = nullptr;
    UI_CheatingNotes* panel = nullptr;
    int pointerHidden = 0;
};

TEST_F(RoomInspectionTest, Taps_TakeTheTappedNoteOneEveryThreeSecondsAndFillByTheirNumber) {
    // Created before Begin so that it also records the start event.
    HubOrder hub;
    Begin();
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(hub.Saw("ItemUse RoomInspection_Start"));
    EXPECT_TRUE(own->enabled());
    const struct {
        float waitBefore;
        int note;
        float collected;
        // HidePointer count so far: it goes to 1 with the first note found and stays there for the
        // rest of the run.
        int hidden;
    } taps[] = {
        {0.f, -1, 0.f, 0},                     // a miss takes nothing and keeps the hint
        {0.f, 2, 1.f, 1},                      // the tapped note, not the first of the list
        {1.f, 0, 1.f, 1},                      // within 3 s of a note
        {2.1f, 0, 2.f, 1}, {3.1f, 2, 2.f, 1},  // a found note does not count again
        {0.f, 1, 3.f, 1},
    };
    for (const auto& t : taps) {
        // Traced from the first find: after 1 s note 0 is refused, 2.1 s later (3.1 s in total) it
        // is taken. The 1.3 s spent on the bar check below then add to the next row's 3.1 s, so
        // note 2 is tapped well outside the lock and is refused only because it was already found.
        // That tap starts no new lock, as note 1 is taken right after it.
        tw.StepSeconds(t.waitBefore);
        Tap(t.note);
        EXPECT_EQ(panel->notesCollected, t.collected) << "note " << t.note;
        EXPECT_EQ(pointerHidden, t.hidden);
        if (t.note == 2 && t.collected == 1.f) {
            EXPECT_EQ(notes[2]->transform().parent(), &view->transform())
                << "the tapped note flies into view";
            EXPECT_EQ(notes[0]->transform().parent(), &shelf->transform());
        }
        if (t.note == 0 && t.collected == 2.f) {
            tw.StepSeconds(1.3f);
            EXPECT_NEAR(panel->fillbar->fillAmount(), 2.f / 3.f, 1e-3f) << "the bar counts this room's notes";
        }
    }
    // The end follows 3 s after the last note's 3 s sequence.
    tw.StepSeconds(5.8f);
    EXPECT_FALSE(hub.Saw("ItemUse RoomInspection_End"));
    tw.StepSeconds(0.4f);
    EXPECT_TRUE(hub.Saw("ItemUse RoomInspection_End"));
    EXPECT_FALSE(own->enabled());
    EXPECT_TRUE(camera->enabled());
    // The notes must end as they began, inactive, under the shelf and in place, or a second run
    // would start without them.
    for (size_t i = 0; i < notes.size(); ++i) {
        EXPECT_FALSE(notes[i]->activeSelf());
        EXPECT_EQ(notes[i]->transform().parent(), &shelf->transform())
            << "note " << i << " is back for the next run";
        EXPECT_LT(Gap(notes[i]->transform().position(), {-1.f + static_cast<float>(i), 0.f, 3.f}), 1e-3f);
    }
}

}  // namespace
}  // namespace game::test
