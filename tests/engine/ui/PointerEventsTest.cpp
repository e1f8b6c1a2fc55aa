/*
 * Checks which pointer events reach which object, and in what order, when simulated touches land
 * on buttons, on recording components and on colliders in the 3D world. Recorders write into one
 * log shared by the test, so the order across objects can be compared as a single list. A touch is
 * queued through the simulator and takes effect as frames run. Calling Press on a button fires its
 * listeners directly, without a touch.
 */
#include <string>
#include <vector>

#include "engine/physics/Collider.h"
#include "engine/ui/Button.h"
#include "engine/ui/ExecuteEvents.h"
#include "engine/ui/PhysicsRaycaster.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace eng::test {
namespace {

/// Writes every pointer event it gets into a shared log as "<object>:<event>".
class Recorder : public Behaviour,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IPointerClickHandler,
                 public IPointerEnterHandler,
                 public IPointerExitHandler,
                 public IBeginDragHandler,
                 public IDragHandler,
                 public IEndDragHandler,
                 public IDropHandler {
public:
    // Not owned, and it must be set before the first event arrives, because Note writes through it
    // without a check.
    std::vector<std::string>* log = nullptr;
    Vector3 lastWorldPosition{0.f};
    // The position is that of the raycast hit at the time of the event, so after a run it holds
    // the hit of the last event noted.
    void Note(const char* what, PointerEventData& e) {
        log->push_back(name() + ":" + what);
        lastWorldPosition = e.pointerCurrentRaycast.worldPosition;
    }
    void OnPointerDown(PointerEventData& e) override { Note("down", e); }
    void OnPointerUp(PointerEventData& e) override { Note("up", e); }
    void OnPointerClick(PointerEventData& e) override { Note("click", e); }
    void OnPointerEnter(PointerEventData& e) override { Note("enter", e); }
    void OnPointerExit(PointerEventData& e) override { Note("exit", e); }
    void OnBeginDrag(PointerEventData& e) override { Note("begindrag", e); }
    // Folds a run of drag events into one entry, so the log does not depend on how many frames a
    // drag takes. A new entry appears once something else has been logged in between, as in drag,
    // exit, drag. Folded events leave lastWorldPosition unchanged too, since Note is not called.
    void OnDrag(PointerEventData& e) override {
        if (log->empty() || log->back() != name() + ":drag") Note("drag", e);
    }
    void OnEndDrag(PointerEventData& e) override { Note("enddrag", e); }
    void OnDrop(PointerEventData& e) override { Note("drop", e); }
};

class PointerEvents : public UiTest {
public:
    Canvas* hud = MakeCanvas("Hud");
    std::vector<std::string> log;

    // Positions are offsets from the canvas centre, so zero puts the button at screen point (540,
    // 960), reaching 100 px to each side.
    Button* MakeButton(const std::string& name, Vector2 position) {
        Image* img = MakeImage(name, hud->transform(), position, Vector2{200.f});
        return img->gameObject().AddComponent<Button>();
    }
    Recorder* MakeRecorder(const std::string& name, Vector2 position) {
        Image* img = MakeImage(name, hud->transform(), position, Vector2{200.f});
        auto* r = img->gameObject().AddComponent<Recorder>();
        // Connects the log straight after creation, before any frame can deliver an event.
        r->log = &log;
        return r;
    }
};

TEST_F(PointerEvents, ButtonActsOnPressDownAndClicksOnReleaseInside) {
    Button* b = MakeButton("Jump", Vector2{0.f});
    int downs = 0, clicks = 0;
    b->onPointerDown.AddListener([&] { ++downs; });
    b->onClick.AddListener([&] { ++clicks; });
    // The touch stays down until Up is called, so the pressed state can be checked in between. The
    // press callback has already fired by then, while the click waits for the release.
    ASSERT_TRUE(sim.Down("Hud/Jump"));
    Frame();
    EXPECT_EQ(downs, 1);
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(b->currentSelectionState(), SelectionState::Pressed);
    ASSERT_TRUE(sim.Up("Hud/Jump"));
    Frame(2);
    EXPECT_EQ(downs, 1);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(b->currentSelectionState(), SelectionState::Normal);
}

TEST_F(PointerEvents, ReleaseOutsideOrOnADisabledButtonDoesNotClick) {
    Button* b = MakeButton("Jump", Vector2{0.f});
    int clicks = 0;
    b->onClick.AddListener([&] { ++clicks; });
    // Pressed on the button, released 400 px away: no click.
    sim.Drag({540.f, 960.f}, {540.f, 1360.f}, 0.2f);
    RunUntilIdle();
    EXPECT_EQ(clicks, 0);
    // The same press is tried on the disabled button and again after enabling it, so the last
    // count shows that the earlier silence came from the setting and not from a missed touch.
    b->SetInteractable(false);
    sim.Press("Hud/Jump");
    RunUntilIdle();
    EXPECT_EQ(clicks, 0);
    b->SetInteractable(true);
    sim.Press("Hud/Jump");
    RunUntilIdle();
    EXPECT_EQ(clicks, 1);
}

TEST_F(PointerEvents, ListenersOfDestroyedOwnersAreSkippedAndRemovable) {
    Button* b = MakeButton("Jump", Vector2{0.f});
    SceneObject* owner = tw.world().CreateObject("Owner");
    int ownerCalls = 0, plainCalls = 0;
    // Tying the listener to an object lets the event skip it once that object is destroyed; the
    // plain listener below has no owner and lives until it is removed by its id.
    b->onClick.AddListener(owner, [&] { ++ownerCalls; });
    auto id = b->onClick.AddListener([&] { ++plainCalls; });
    b->Press();
    tw.world().DestroyImmediate(owner);
    // Only the plain listener hears this second press, which makes its count 2 while the owner's
    // stays at 1.
    b->Press();
    EXPECT_EQ(ownerCalls, 1);
    EXPECT_EQ(plainCalls, 2);
    b->onClick.RemoveListener(id);
    b->Press();
    EXPECT_EQ(plainCalls, 2);
    // Zero although only one listener was removed by hand, so the one whose owner was destroyed no
    // longer counts either.
    EXPECT_EQ(b->onClick.listenerCount(), 0u);
}

TEST_F(PointerEvents, DragSequenceGoesToThePressedObjectAndDropsOnTheTarget) {
    MakeRecorder("Item", Vector2{0.f, 0.f});
    MakeRecorder("Slot", Vector2{0.f, 400.f});
    // The item covers y 860 to 1060 and the slot y 1260 to 1460, which leaves a gap of 200 px that
    // the finger has to cross.
    sim.Drag({540.f, 960.f}, {540.f, 1360.f}, 0.25f);
    RunUntilIdle();
    // Between the two the finger is over nothing for a while; the drag keeps going to the item throughout.
    std::vector<std::string> expected = {"Item:enter", "Item:down", "Item:begindrag", "Item:drag",
                                         "Item:exit",  "Item:drag", "Slot:enter",     "Item:drag",
                                         "Item:up",    "Slot:drop", "Item:enddrag",   "Slot:exit"};
    EXPECT_EQ(log, expected);
    EXPECT_EQ(std::count(log.begin(), log.end(), "Item:click"), 0);
}

TEST_F(PointerEvents, SmallMovesStayUnderTheDragThresholdAndStillClick) {
    MakeRecorder("Item", Vector2{0.f});
    // The finger moves 5 px across and 3 px up or down, about 5.8 px in all, which is too little
    // to begin a drag, so the release still counts as a click.
    sim.Drag({540.f, 960.f}, {545.f, 963.f}, 0.1f);
    RunUntilIdle();
    EXPECT_EQ(std::count(log.begin(), log.end(), "Item:begindrag"), 0);
    EXPECT_EQ(std::count(log.begin(), log.end(), "Item:click"), 1);
}

TEST_F(PointerEvents, VanishedFingerIsReleasedRatherThanStuckDown) {
    Button* b = MakeButton("Jump", Vector2{0.f});
    sim.Down("Hud/Jump");
    Frame();
    EXPECT_TRUE(b->isPointerDown());
    // The touch disappears here without an up event. The next frame must notice that the finger is
    // missing and release the button, or it would stay pressed for good.
    sim.Reset();
    Frame();
    EXPECT_FALSE(b->isPointerDown());
    EXPECT_FALSE(events->IsPointerOverGameObject(0));
}

TEST_F(PointerEvents, PhysicsRaycasterSendsEventsToNearestHandlerWithTheHitPoint) {
    SceneObject* camObj = tw.world().CreateObject("Camera");
    camObj->tag = "MainCamera";
    camObj->AddComponent<Camera>();
    camObj->AddComponent<PhysicsRaycaster>();
    SceneObject* door = tw.world().CreateObject("Door");
    auto* rec = door->AddComponent<Recorder>();
    rec->log = &log;
    // The collider sits on the child and the recorder on its parent, so events have to travel up
    // from the object that was hit to the nearest one that handles them.
    SceneObject* panel = tw.world().CreateObject("Panel", &door->transform());
    panel->transform().SetPosition({0.f, 0.f, 5.f});
    panel->AddComponent<BoxCollider>();
    // Straight ahead of the camera: the box's near face is at z = 4.5.
    sim.Drag({540.f, 960.f}, {540.f, 1200.f}, 0.2f);
    // One frame delivers only the press, so the log begins with enter and down, and the hit point
    // is still the one straight ahead of the camera.
    Frame();
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log[0], "Door:enter");
    EXPECT_EQ(log[1], "Door:down");
    EXPECT_NEAR(rec->lastWorldPosition.z, 4.5f, 1e-3f);
    EXPECT_NEAR(rec->lastWorldPosition.x, 0.f, 1e-3f);
    // An object in the 3D world counts as being under the pointer too, not only UI elements.
    EXPECT_TRUE(events->IsPointerOverGameObject(0));
    RunUntilIdle();
    // Release and drag go to the pressed door even once the finger is off it.
    EXPECT_NE(std::find(log.begin(), log.end(), "Door:begindrag"), log.end());
    EXPECT_NE(std::find(log.begin(), log.end(), "Door:enddrag"), log.end());
    EXPECT_NE(std::find(log.begin(), log.end(), "Door:up"), log.end());
}

TEST_F(PointerEvents, UiAboveTheWorldTakesTheTouchFromThePhysicsRaycaster) {
    SceneObject* camObj = tw.world().CreateObject("Camera");
    camObj->tag = "MainCamera";
    camObj->AddComponent<Camera>();
    camObj->AddComponent<PhysicsRaycaster>();
    SceneObject* box = tw.world().CreateObject("Box");
    box->transform().SetPosition({0.f, 0.f, 5.f});
    box->AddComponent<BoxCollider>();
    // The canvas is already there but has no image yet, so it does not block the touch and the box
    // behind it is found.
    EXPECT_EQ(TopAt({540.f, 960.f}), "Box");
    // The image shares the canvas's name. Since the bare canvas was not hit above, the name found
    // below must come from the image.
    MakeImage("Hud", hud->transform(), Vector2{0.f}, Vector2{100.f});
    EXPECT_EQ(TopAt({540.f, 960.f}), "Hud");
}

}  // namespace
}  // namespace eng::test
