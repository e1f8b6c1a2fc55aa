/*
 * Plays the trash duty from both ends: the panel's aim, which raises the pick and throw events,
 * and the collector, which answers them by moving pieces into the can, counting them and
 * finishing. A run begins as an ordinary task or as an emergency, and that difference is followed
 * through to what gets reported at the end. Waits inside the helpers count towards the delays that
 * the tests check. The emergency flag is static and outlives a fixture, so it is cleared both
 * before and after a test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Image.h"
#include "game/progression/EmergencyTaskManager.h"
#include "game/school/InteractableTrashCollector.h"
#include "game/school/UI_TrashCollector.h"
#include "tests/game/school/SchoolTestSupport.h"

namespace game::test {
namespace {

/// The grabber duty at the origin facing +z: its camera 1.2 m up, three pieces 2 m ahead, the can to
/// the right of them.
class TrashCollectorTest : public SchoolTest {
public:
    TrashCollectorTest() {
        EmergencyTaskManager::isEmergencyTaskActive = false;
        root = world().CreateObject("TrashCollector", nullptr);
        root->SetActive(false);
        auto* volume = root->AddComponent<eng::BoxCollider>();
        volume->isTrigger = true;
        zone = Child(root, "Zone", false);
        eng::SceneObject* cam = Child(root, "TrashCamera");
        cam->transform().SetPosition({0.f, 1.2f, 0.f});
        trashCam = cam->AddComponent<eng::Camera>();
        trashCam->SetEnabled(false);
        can = Solid(root, "TrashCan", {2.f, 0.f, 2.f});
        can->transform().SetLocalScale(eng::Vector3{0.5f});
        arrow = Child(root, "TrashArrow", false);
        canArrow = Child(root, "TrashCanArrow", false);
        // Piece i stands at x = i - 1, so pieces[1] is the middle one at x 0; the reset check in
        // the last test relies on this order.
        for (float x : {-1.f, 0.f, 1.f})
            pieces.push_back(Solid(root, "Trash", {x, 0.f, 2.f}));
        collector = root->AddComponent<InteractableTrashCollector>();
        collector->interactableType = InteractionTarget::TrashCollection_Start;
        collector->hasIdleAction = true;
        collector->trigger = volume;
        collector->zone = zone;
        collector->trashCamera = trashCam;
        collector->trashCan = &can->transform();
        collector->trashArrow = arrow;
        collector->trashCanArrow = canArrow;
        for (eng::SceneObject* p : pieces)
            collector->allTrash.push_back(&p->transform());
        root->SetActive(true);
        EventManager::UI::OpenPanel.Attach(this, [this](UIPanels, CanvasType) -> eng::SceneObject* {
            eng::SceneObject* o = world().CreateObject("UI_TrashCollector", nullptr);
            o->AddComponent<UIPanel>();
            panel = o->AddComponent<UI_TrashCollector>();
            eng::SceneObject* c = Child(o, "Crosshair");
            panel->crosshair = c->AddComponent<eng::Image>();
            return o;
        });
        EventManager::Tasks::OnEmergencyTaskComplete.Attach(
            this, [this](std::shared_ptr<Task>) { ++emergencyReports; });
        tw.Step();
    }
    ~TrashCollectorTest() override {
        // The handler captures this fixture, so it must be detached before the fixture is gone.
        EventManager::Tasks::OnEmergencyTaskComplete.DetachOwner(this);
        EmergencyTaskManager::isEmergencyTaskActive = false;
    }

    /// A box the aim can rest on, its origin at its foot.
    eng::SceneObject* Solid(eng::SceneObject* parent, const char* name, eng::Vector3 at) {
        eng::SceneObject* o = Child(parent, name);
        o->transform().SetPosition(at);
        auto* box = o->AddComponent<eng::BoxCollider>();
        // Raising the centre by half of the 0.3 m height puts the underside at the object's
        // origin.
        box->center = {0.f, 0.15f, 0.f};
        box->size = eng::Vector3{0.3f};
        return o;
    }

    std::shared_ptr<Task> OwnTask() {
        return MakeTask(TaskMiniGameType::None, InteractionTarget::TrashCollection_Start);
    }
    void StartOrdinary() {
        // The ordinary way in takes an active task and then an interaction, while the emergency
        // event starts a run by itself.
        EventManager::Tasks::OnTaskActivated.Raise(OwnTask());
        collector->Interact(nullptr);
        tw.StepSeconds(1.1f);
    }
    void StartEmergency() {
        EventManager::Tasks::ActivateTaskAsEmergency.Raise(OwnTask());
        tw.StepSeconds(1.1f);
    }
    /// Grabs and throws piece `i` as the panel's aim does, then lets the throw play out.
    void Bin(int i) {
        InteractableTrashCollector::PickItem.Raise(pieces[i]);
        // The grab gets 0.6 s before the throw. One call thus takes 2.1 s, of which 1.5 s lie
        // after the throw, and the finish is timed from that throw.
        tw.StepSeconds(0.6f);
        InteractableTrashCollector::ThrowItem.Raise(pieces[i]);
        tw.StepSeconds(1.5f);
    }

    eng::SceneObject *root = nullptr, *zone = nullptr, *can = nullptr, *arrow = nullptr, *canArrow = nullptr;
    std::vector<eng::SceneObject*> pieces;
    eng::Camera* trashCam = nullptr;
    InteractableTrashCollector* collector = nullptr;
    UI_TrashCollector* panel = nullptr;
    int emergencyReports = 0;
};

TEST_F(TrashCollectorTest, Aim_GrabsWithEmptyHandsThrowsAtTheCanAndOtherwiseTurnsWhite) {
    enum class Hit { Piece, OtherPiece, Can, Wall, Nothing };
    enum class Did { Nothing, Pick, Throw };
    // With empty hands only a piece can be acted on, and with a piece in hand only the can.
    // Another piece is then ignored and the first one stays held.
    const struct {
        bool held;
        Hit hit;
        Did did;
        bool green;
        bool heldAfter;
    } cases[] = {
        {false, Hit::Piece, Did::Pick, true, true},         {false, Hit::Can, Did::Nothing, false, false},
        {false, Hit::Wall, Did::Nothing, false, false},     {false, Hit::Nothing, Did::Nothing, false, false},
        {true, Hit::OtherPiece, Did::Nothing, false, true}, {true, Hit::Can, Did::Throw, true, false},
        {true, Hit::Wall, Did::Nothing, false, true},
    };
    eng::SceneObject* o = world().CreateObject("Panel", nullptr);
    // This panel is separate from the one the fixture opens, and its hitItem is set directly
    // below, so the result does not depend on where a camera points.
    auto* aim = o->AddComponent<UI_TrashCollector>();
    aim->crosshair = Child(o, "Crosshair")->AddComponent<eng::Image>();
    eng::SceneObject* wall = Child(o, "Wall");
    std::vector<std::string> seen;
    InteractableTrashCollector::PickItem.Attach(
        this, [&](eng::SceneObject* p) { seen.push_back("pick " + p->name); });
    // A throw hands over the held piece, not the can that was hit, which is why the expected name
    // is Trash.
    InteractableTrashCollector::ThrowItem.Attach(
        this, [&](eng::SceneObject* p) { seen.push_back("throw " + p->name); });
    for (const auto& c : cases) {
        seen.clear();
        aim->heldItem = c.held ? pieces[0] : nullptr;
        // Red is neither outcome, so a green crosshair must come from the call that follows.
        aim->crosshair->color = eng::Color{1.f, 0.f, 0.f, 1.f};
        eng::SceneObject* target = c.hit == Hit::Piece        ? pieces[0]
                                   : c.hit == Hit::OtherPiece ? pieces[1]
                                   : c.hit == Hit::Can        ? can
                                   : c.hit == Hit::Wall       ? wall
                                                              : nullptr;
        aim->hitItem = target ? &target->transform() : nullptr;
        aim->CheckInteraction();
        std::vector<std::string> want;
        if (c.did == Did::Pick) want = {"pick Trash"};
        if (c.did == Did::Throw) want = {"throw Trash"};
        EXPECT_EQ(seen, want) << "held " << c.held << " hit " << static_cast<int>(c.hit);
        EXPECT_EQ(aim->crosshair->color.g == 1.f && aim->crosshair->color.r == 0.f, c.green);
        // The hand changes within the call itself: a pick fills it and a throw empties it, with no
        // wait for the piece to move.
        EXPECT_EQ(static_cast<bool>(aim->heldItem), c.heldAfter);
    }
    InteractableTrashCollector::PickItem.DetachOwner(this);
    InteractableTrashCollector::ThrowItem.DetachOwner(this);
}

TEST_F(TrashCollectorTest, Finish_ReportsTheEmergencyOnlyForARunTheEmergencyStarted) {
    // How the run began and whether an emergency is running are set apart, since a report needs
    // both a run that the emergency started and an offer that has not been dropped by the end.
    // Only an ordinary start reports its own start step.
    const struct {
        bool emergencyStart;
        bool emergencyRunning;
        bool droppedBeforeEnd;
        bool startStep;
        int reports;
    } cases[] = {
        {false, false, false, true, 0},
        {false, true, false, true, 0},  // an unrelated emergency is not this run's to finish
        {true, true, false, false, 1},
        {true, true, true, false, 0},  // the offer ran out while the player was still cleaning
    };
    for (const auto& c : cases) {
        HubOrder hub;
        emergencyReports = 0;
        EmergencyTaskManager::isEmergencyTaskActive = c.emergencyRunning;
        if (c.emergencyStart)
            StartEmergency();
        else
            StartOrdinary();
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(hub.Saw("ItemUse TrashCollection_Start"), c.startStep);
        EXPECT_EQ(collector->emergencyRun(), c.emergencyStart);
        for (int i = 0; i < 3; ++i)
            Bin(i);
        // The drop comes after the third throw but before the finish, so the run still ends as
        // usual and only the emergency report is left out.
        if (c.droppedBeforeEnd) EventManager::Tasks::DeActivateEmergencyTask.Raise(nullptr);
        // Bin has already spent 1.5 s since the last throw, so 2 s more make 3.5 s, short of the 4
        // s, and the next 0.6 s make 4.1 s.
        tw.StepSeconds(2.f);
        EXPECT_FALSE(hub.Saw("ItemUse TrashCollection_End")) << "the finish waits 4 s after the last throw";
        tw.StepSeconds(0.6f);
        EXPECT_TRUE(hub.Saw("ItemUse TrashCollection_End"));
        EXPECT_EQ(emergencyReports, c.reports);
        EXPECT_FALSE(collector->_isCleaning);
        EXPECT_TRUE(camera->enabled());
        EXPECT_FALSE(trashCam->enabled());
        // Outlasts the 15 s after which the pieces are hidden, so that this is not still due when
        // the next case begins.
        tw.StepSeconds(16.f);
        // Cleared so that the null check in the next case proves that its run opened a panel of
        // its own.
        panel = nullptr;
    }
}

TEST_F(TrashCollectorTest, PieceInTheCan_StaysThereAndOnlyEveryPieceInFinishes) {
    HubOrder hub;
    // The arrows follow the hand: the one for the trash shows first, a pick swaps it for the one
    // at the can, and the throw turns that off too.
    StartEmergency();
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(arrow->activeSelf());
    EXPECT_FALSE(canArrow->activeSelf());
    InteractableTrashCollector::PickItem.Raise(pieces[0]);
    EXPECT_FALSE(arrow->activeSelf());
    EXPECT_TRUE(canArrow->activeSelf());
    tw.StepSeconds(0.6f);
    InteractableTrashCollector::ThrowItem.Raise(pieces[0]);
    EXPECT_FALSE(canArrow->activeSelf());
    // The camera turns onto the can where the piece lands, and the aim runs every frame of the throw.
    tw.StepSeconds(1.5f);
    EXPECT_EQ(panel->heldItem.Get(), nullptr) << "the piece in the can was grabbed again";
    EXPECT_EQ(pieces[0]->transform().parent(), &can->transform());
    EXPECT_EQ(collector->_collectedTrash, 1);
    // A second throw of the same piece does not count it twice.
    InteractableTrashCollector::ThrowItem.Raise(pieces[0]);
    tw.StepSeconds(1.5f);
    EXPECT_EQ(collector->_collectedTrash, 1);
    Bin(1);
    tw.StepSeconds(5.f);
    EXPECT_FALSE(hub.Saw("ItemUse TrashCollection_End")) << "a piece is still on the floor";
    Bin(2);
    // With the 1.5 s inside Bin this is 4.5 s after the last throw, so the finish came about 0.5 s
    // ago. The next 14 s end about 14.5 s after the finish, just before the pieces go, and 1.5 s
    // more pass the 15 s.
    tw.StepSeconds(3.f);
    EXPECT_TRUE(hub.Saw("ItemUse TrashCollection_End"));
    // The pieces go 15 s after the finish unless the trash is reset first.
    tw.StepSeconds(14.f);
    EXPECT_TRUE(pieces[1]->activeSelf());
    tw.StepSeconds(1.5f);
    EXPECT_FALSE(pieces[1]->activeSelf());
    // Showing the piece again is not enough: it hangs under the can by now, so the reset must also
    // give it back its old parent and place.
    collector->ResetTrash();
    EXPECT_TRUE(pieces[1]->activeSelf());
    EXPECT_EQ(pieces[1]->transform().parent(), &root->transform());
    EXPECT_LT(Gap(pieces[1]->transform().position(), {0.f, 0.f, 2.f}), 1e-3f);
    EXPECT_TRUE(pieces[1]->GetComponent<eng::BoxCollider>()->enabled())
        << "a reset piece can be grabbed again";
}

}  // namespace
}  // namespace game::test
