/*
 * Puts a player's body through the seesaw, swing and trampoline rides and through the zones that
 * hold the player for a task. Ride objects are built inactive, wired by hand and then activated,
 * so their start code meets finished references. Taking a ride asks the event hub for an exit
 * panel, which the fixture makes and remembers, and pressing its button ends the ride. Hub events
 * reach one shared list of strings, so tests can compare their exact order; they clear it before
 * the part they check. The zone tests add tasks by raising the task and day events themselves.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "engine/core/Format.h"
#include "engine/physics/Collider.h"
#include "engine/ui/Button.h"
#include "game/framework/EventManager.h"
#include "game/framework/UIPanel.h"
#include "game/household/HouseholdTypes.h"
#include "game/household/InteractableSeesaw.h"
#include "game/household/InteractableSelfieZone.h"
#include "game/household/InteractableSwing.h"
#include "game/household/InteractableSwingZone.h"
#include "game/household/InteractableTrampoline.h"
#include "game/household/UI_IdleInteractions.h"
#include "game/progression/DayData.h"
#include "game/progression/Task.h"
#include "tests/game/PlayerFixture.h"
#include "tests/game/household/ToolChoreTestSupport.h"
#include "tests/support/Recorder.h"

namespace game::test {
namespace {

/// A player whose body stands under a parent with an offset and a turn of its own, the exit panel
/// answered as the panel system answers it, and the hub entries of a ride noted in order.
class RidesTest : public InteractionTest {
public:
    // The parent is both moved and turned, so the body's local and world positions differ. A ride
    // that mixed up the two spaces when giving the body back would put it in the wrong place.
    RidesTest() {
        RegisterHouseholdTypes();
        parent = &world().CreateObject("Home", nullptr)->transform();
        parent->SetPosition({5.f, 0.f, 3.f});
        parent->SetLocalEulerAngles({0.f, 90.f, 0.f});
        player = PlayerFixture::Build(world(), {.body = true, .pivot = true, .hands = true});
        player.root->transform().SetParent(parent, false);
        player.root->transform().SetLocalPosition(standAt);
        // Requests for other panels get null. A test can also detach this handler to make the exit
        // panel unavailable.
        EventManager::UI::OpenPanel.Attach(this, [this](UIPanels p, CanvasType) -> eng::SceneObject* {
            return p == UIPanels::UI_IdleInteractions ? MakePanel() : nullptr;
        });
        // Makes one handler per label. The label is captured as a pointer, which holds because the
        // callers pass string literals.
        auto note = [this](const char* name) { return [this, name] { events.push_back(name); }; };
        EventManager::InputEvents::DisableMovement.Attach(this, note("Lock"));
        EventManager::InputEvents::EnableMovement.Attach(this, note("Unlock"));
        EventManager::UI::OnUIClose.Attach(this, note("PanelClosed"));
        EventManager::TutorialOnboarding::ShowInteractionTutorial.Attach(this, note("Tutorial"));
        EventManager::Interactions::ItemUseEvent.Attach(
            this, [this](ItemType item, InteractionTarget target) {
                events.push_back(eng::Format("Use {} {}", eng::EnumName(item), eng::EnumName(target)));
            });
    }
    // The hub's events outlive the fixture and the handlers capture it, so they must be detached
    // here. The loop takes the four events that share a type; the other two have signatures of
    // their own.
    ~RidesTest() override {
        for (auto* e :
             {&EventManager::InputEvents::DisableMovement, &EventManager::InputEvents::EnableMovement,
              &EventManager::UI::OnUIClose, &EventManager::TutorialOnboarding::ShowInteractionTutorial})
            e->DetachOwner(this);
        EventManager::UI::OpenPanel.DetachOwner(this);
        EventManager::Interactions::ItemUseEvent.DetachOwner(this);
    }

    // The object stays inactive until the exit button is set, so the panel's start code finds it.
    // The newest panel replaces the remembered one.
    eng::SceneObject* MakePanel() {
        eng::SceneObject* o = world().CreateObject("UI_IdleInteractions", nullptr);
        o->SetActive(false);
        o->AddComponent<UIPanel>();
        auto* ui = o->AddComponent<UI_IdleInteractions>();
        ui->exitBtn = world().CreateObject("ExitBtn", &o->transform())->AddComponent<eng::Button>();
        o->SetActive(true);
        panel = ui;
        return o;
    }
    // Needs a ride that has opened its panel. The assertion leaves only this helper, not the
    // calling test, and the step gives the press one frame to take effect.
    void PressExit() {
        ASSERT_TRUE(panel) << "no exit panel";
        panel->exitBtn->Press();
        tw.Step();
    }

    eng::Transform* Point(const char* name, eng::Vector3 local, eng::Transform* under) {
        eng::SceneObject* o = world().CreateObject(name, under);
        o->transform().SetLocalPosition(local);
        return &o->transform();
    }
    // Returns the ride on an object that is still inactive. The caller fills in its references and
    // then activates it.
    template <class T>
    T* MakeRide(const char* name, eng::Vector3 at) {
        eng::SceneObject* o = world().CreateObject(name, nullptr);
        o->SetActive(false);
        o->transform().SetPosition(at);
        return o->AddComponent<T>();
    }
    // The sit points are children of the board, so a seated body tilts with it. Their -0.5 height
    // cancels the board's 0.5, which puts them at the root's height while the board is level.
    InteractableSeesaw* MakeSeesaw() {
        auto* s = MakeRide<InteractableSeesaw>("Seesaw", {0.f, 0.f, 10.f});
        eng::Transform* root = &s->transform();
        s->seat = Point("Board", {0.f, 0.5f, 0.f}, root);
        s->sitPos1 = Point("SitPos1", {-1.35f, -0.5f, 0.f}, s->seat.Get());
        s->sitPos2 = Point("SitPos2", {1.35f, -0.5f, 0.f}, s->seat.Get());
        s->lookAtPoint = Point("LookAt", {0.f, 1.2f, 0.f}, root);
        eng::SceneObject* plank = world().CreateObject("Plank", s->seat.Get());
        s->solidCollider = plank->AddComponent<eng::BoxCollider>();
        s->gameObject().SetActive(true);
        tw.Step();
        return s;
    }
    // The swing's own transform is the pivot, 2.2 up, and the seat hangs 2.2 below it, at world
    // height 0. Turning the pivot therefore carries the seat and whoever is on it.
    InteractableSwing* MakeSwing() {
        auto* s = MakeRide<InteractableSwing>("Swing", {0.f, 2.2f, -10.f});
        s->interactableType = InteractionTarget::Swing;
        s->seat = Point("Seat", {0.f, -2.2f, 0.f}, &s->transform());
        s->solidCollider = world().CreateObject("Plank", &s->transform())->AddComponent<eng::BoxCollider>();
        s->gameObject().SetActive(true);
        tw.Step();
        return s;
    }
    // The two points are the low and high ends of the bounce, at 0.42 and 1.3 above the
    // trampoline. The ride starts at the low one.
    InteractableTrampoline* MakeTrampoline() {
        auto* t = MakeRide<InteractableTrampoline>("Trampoline", {-10.f, 0.f, 0.f});
        t->jumpPos1 = Point("JumpPos1", {0.f, 0.42f, 0.f}, &t->transform());
        t->jumpPos2 = Point("JumpPos2", {0.f, 1.3f, 0.f}, &t->transform());
        t->gameObject().SetActive(true);
        tw.Step();
        return t;
    }
    eng::Transform& Body() { return player.root->transform(); }
    void StandAtWorld(eng::Vector3 world) { Body().SetPosition(world); }

    // Local to the turned parent, unlike the argument of StandAtWorld.
    const eng::Vector3 standAt{1.f, 0.f, 2.f};
    eng::Transform* parent = nullptr;
    PlayerFixture player;
    UI_IdleInteractions* panel = nullptr;
    std::vector<std::string> events;
};

// Compares plain components and does not wrap angles: 359.99 and 0 count as far apart. Checks on
// angles that may wrap use DeltaAngle instead.
void ExpectNear(eng::Vector3 a, eng::Vector3 b, float tol = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

TEST_F(RidesTest, Seesaw_SitsOnTheStrictlyNearerEndAndRocksFromItsAngle) {
    struct Case {
        const char* what;
        float x;  // where the player stands along the board, in the seesaw's space
        bool firstEnd;
    };
    // Along a level board the sit points lie at -1.35 and 1.35. A player at -1 is 0.35 from the
    // first and 2.35 from the second; at 0.8 the distances are 2.15 and 0.55. At 0 the second end
    // is expected, so the first must be strictly nearer to win.
    const Case cases[] = {
        {"nearer the first end", -1.f, true},
        {"nearer the second end", 0.8f, false},
        {"exactly midway", 0.f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new seesaw for each case, so that it starts from its resting angle and not from
        // wherever the last ride left the board.
        InteractableSeesaw* seesaw = MakeSeesaw();
        // DeltaAngle makes the check hold whether the angle is read as -12 or as 348.
        EXPECT_NEAR(eng::Mathf::DeltaAngle(seesaw->seat->localEulerAngles().z, -12.f), 0.f, 0.01f)
            << "rests at -12 after its start";
        // The seesaw's root is not turned, so an offset in world axes is also one along its board.
        StandAtWorld(seesaw->transform().position() + eng::Vector3{c.x, 0.f, -0.8f});
        seesaw->IdleInteraction(nullptr);
        ASSERT_TRUE(seesaw->riding());
        EXPECT_EQ(Body().parent(), seesaw->seat.Get());
        // The body and the sit points share the seat as parent, so their local positions can be
        // compared directly.
        ExpectNear(Body().localPosition(), (c.firstEnd ? seesaw->sitPos1 : seesaw->sitPos2)->localPosition());
        // The start angle mirrors with the end taken. The board rests at -12, so the second end
        // starts where it already is, while the first end needs a turn of 24 degrees.
        EXPECT_FLOAT_EQ(seesaw->startAngle(), c.firstEnd ? 12.f : -12.f);
        EXPECT_FALSE(seesaw->solidCollider->enabled());
        tw.StepSeconds(1.6f);  // the view's turn, then the seat to its start angle
        EXPECT_TRUE((c.firstEnd ? seesaw->rideSeq1() : seesaw->rideSeq2()).IsPlaying());
        EXPECT_FALSE((c.firstEnd ? seesaw->rideSeq2() : seesaw->rideSeq1()).IsPlaying());
        // A use while riding is ignored.
        seesaw->IdleInteraction(nullptr);
        PressExit();
        EXPECT_FALSE(seesaw->riding());
        // The step lets the destruction go through before the next case builds a seesaw at the
        // same place.
        seesaw->gameObject().world().Destroy(&seesaw->gameObject());
        tw.Step();
    }
}

TEST_F(RidesTest, Seesaw_LeavingBeforeTheViewHasTurnedLeavesTheSeatStill) {
    InteractableSeesaw* seesaw = MakeSeesaw();
    StandAtWorld(seesaw->transform().position() + eng::Vector3{-1.f, 0.f, -0.8f});
    seesaw->IdleInteraction(nullptr);
    // Still within the turn of the view, before the seat has begun to move.
    tw.StepSeconds(0.3f);
    PressExit();
    const float angle = seesaw->seat->localEulerAngles().z;
    // Longer than the 1.6 s in which an undisturbed ride gets rocking, so a start left pending by
    // the exit would show up here.
    tw.StepSeconds(3.f);
    EXPECT_FALSE(seesaw->rideSeq1().IsPlaying());
    EXPECT_FALSE(seesaw->rideSeq2().IsPlaying());
    EXPECT_NEAR(seesaw->seat->localEulerAngles().z, angle, 0.01f) << "the seat never starts rocking";
    EXPECT_TRUE(seesaw->solidCollider->enabled());
    EXPECT_EQ(events, (std::vector<std::string>{"Lock", "Unlock", "PanelClosed"}));
}

// The body goes back to its own parent at the spot it stood on, even where that parent is moved and
// turned, and the exit panel closes once per ride.
TEST_F(RidesTest, EveryRideGivesTheBodyBackWhereItStoodAndClosesItsPanelOnce) {
    // The calls are wrapped in functions so that three different ride classes can go through the
    // same loop.
    struct Case {
        const char* what;
        std::function<void()> take;
        std::function<bool()> riding;
        std::vector<std::string> expected;
    };
    // The seesaw and the trampoline report no item use; the swing reports one on leaving, before
    // movement is unlocked.
    const std::vector<std::string> freePlay{"Lock", "Unlock", "PanelClosed"};
    InteractableSeesaw* seesaw = MakeSeesaw();
    InteractableSwing* swing = MakeSwing();
    InteractableTrampoline* trampoline = MakeTrampoline();
    const Case cases[] = {
        {"seesaw", [&] { seesaw->TakeRide(nullptr); }, [&] { return seesaw->riding(); }, freePlay},
        {"swing",
         [&] { swing->TakeRide(nullptr); },
         [&] { return swing->riding(); },
         {"Lock", "Use None Swing", "Unlock", "PanelClosed"}},
        {"trampoline", [&] { trampoline->TakeRide(nullptr); }, [&] { return trampoline->riding(); },
         freePlay},
    };
    // Taken once, before the first ride, so a small drift left by one ride would also count
    // against the next.
    const eng::Vector3 world = Body().position();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        events.clear();
        c.take();
        ASSERT_TRUE(c.riding());
        EXPECT_NE(Body().parent(), parent);
        // Long enough for the ride to be in motion, so the exit has to bring back a body that has
        // been carried off its spot.
        tw.StepSeconds(2.f);
        PressExit();
        EXPECT_FALSE(c.riding());
        EXPECT_EQ(Body().parent(), parent);
        ExpectNear(Body().localPosition(), standAt);
        ExpectNear(Body().position(), world);
        EXPECT_EQ(events, c.expected);
        // The position must be right straight after the exit, while the tilt gets half a second to
        // level out. The heading is not checked.
        tw.StepSeconds(0.5f);
        EXPECT_NEAR(Body().localEulerAngles().x, 0.f, 0.01f) << "levelled";
        EXPECT_NEAR(Body().localEulerAngles().z, 0.f, 0.01f);
    }
}

TEST_F(RidesTest, Swing_EveryLeaveReportsTheSwingAndTheNextRideResumesTheSwinging) {
    InteractableSwing* swing = MakeSwing();
    ASSERT_FALSE(swing->rideSeq().IsPlaying());
    ExpectNear(swing->transform().localEulerAngles(), eng::Vector3{0.f});
    swing->IdleInteraction(nullptr);
    EXPECT_EQ(Body().parent(), swing->seat.Get());
    ExpectNear(Body().localPosition(), eng::Vector3{0.f});
    // The swinging must have run for a while, or a resumed sequence could not be told from a
    // rewound one.
    tw.StepSeconds(0.7f);
    PressExit();
    const float paused = swing->rideSeq().Elapsed();
    EXPECT_GT(paused, 0.5f);
    // The swing itself hangs straight again after the exit, although its sequence keeps the time
    // it had reached.
    tw.StepSeconds(1.f);
    ExpectNear(swing->transform().localEulerAngles(), eng::Vector3{0.f}, 0.01f);
    swing->IdleInteraction(nullptr);
    tw.Step();
    EXPECT_GE(swing->rideSeq().Elapsed(), paused) << "resumed, not rewound";
    PressExit();
    // Two rides, two exits, two reports. No task was activated in this test, so the report does
    // not depend on one.
    EXPECT_EQ(std::count(events.begin(), events.end(), "Use None Swing"), 2) << "outside any task too";
}

TEST_F(RidesTest, Trampoline_BuildsANewBounceForEveryRide) {
    InteractableTrampoline* trampoline = MakeTrampoline();
    trampoline->TakeRide(nullptr);
    ExpectNear(Body().position(), trampoline->jumpPos1->position());
    // The handle is kept so that the first bounce can still be asked about after the exit. It must
    // have ended by then, unlike the swing's sequence, which is paused and resumed.
    eng::TweenHandle first = trampoline->rideSeq();
    tw.StepSeconds(0.5f);
    EXPECT_GT(Body().position().y, trampoline->jumpPos1->position().y + 0.1f);
    PressExit();
    EXPECT_FALSE(first.IsActive());
    trampoline->TakeRide(nullptr);
    EXPECT_TRUE(trampoline->rideSeq().IsPlaying());
    ExpectNear(Body().position(), trampoline->jumpPos1->position());
    PressExit();
}

TEST_F(RidesTest, ARideWithoutItsPanelIsNotTaken) {
    // With nobody answering, the request yields no panel. The ride must be refused before it moves
    // the body or locks movement, since the player would have no button to leave with.
    EventManager::UI::OpenPanel.DetachOwner(this);
    InteractableSwing* swing = MakeSwing();
    swing->IdleInteraction(nullptr);
    EXPECT_FALSE(swing->riding());
    EXPECT_EQ(Body().parent(), parent);
    EXPECT_TRUE(events.empty());
}

/// The swing with its zone in front of it, and a task whose first step is the zone's.
class SwingZoneTest : public RidesTest {
public:
    // The base constructor has already attached the event handlers. Swing and zone refer to each
    // other: the zone gets its link before activation, the swing only afterwards, since it is
    // already active by then.
    SwingZoneTest() {
        swing = MakeSwing();
        eng::SceneObject* o = world().CreateObject("SwingZone", nullptr);
        o->SetActive(false);
        o->transform().SetPosition({0.f, 0.f, -8.4f});
        auto* box = o->AddComponent<eng::BoxCollider>();
        box->isTrigger = true;
        zone = o->AddComponent<InteractableSwingZone>();
        zone->interactableType = InteractionTarget::SwingZone;
        zone->_collider = box;
        zone->_swing = &swing->transform();
        zone->_particles = world().CreateObject("Marker", &o->transform());
        o->SetActive(true);
        swing->tutorialZone = zone;
        tw.Step();
    }
    // Calls the trigger handler directly instead of waiting for physics, then allows time for the
    // player to be placed and turned.
    void Enter() {
        StandAtWorld(zone->transform().position());
        zone->OnTriggerEnter(PlayerCollider());
        tw.StepSeconds(1.2f);
    }
    // The collider is added on first use and then kept, so repeated entries come from the same
    // one.
    eng::Collider& PlayerCollider() {
        if (!_playerCollider) _playerCollider = player.root->AddComponent<eng::BoxCollider>();
        return *_playerCollider;
    }

    InteractableSwing* swing = nullptr;
    InteractableSwingZone* zone = nullptr;
    // Initialised after the base constructor has registered the household types and before this
    // constructor's body runs.
    std::shared_ptr<Task> task = TaskThrough({InteractionTarget::SwingZone, InteractionTarget::Swing});

private:
    eng::BoxCollider* _playerCollider = nullptr;
};

TEST_F(SwingZoneTest, ArmsForItsTaskHoldsThePlayerAndHandsThemToTheSwing) {
    EventManager::Tasks::OnTaskActivated.Raise(TaskThrough({InteractionTarget::Swing}));
    EXPECT_FALSE(zone->armed()) << "a task that starts elsewhere";
    // The handler is called by hand here, so the zone itself has to turn down an entry while it is
    // not armed.
    Enter();
    EXPECT_TRUE(events.empty()) << "the trigger is off";

    EventManager::Tasks::OnTaskActivated.Raise(task);
    EXPECT_TRUE(zone->armed());
    EXPECT_TRUE(zone->_particles->activeSelf());
    Enter();
    EXPECT_FALSE(zone->armed());
    EXPECT_EQ(events, (std::vector<std::string>{"Lock", "Tutorial"}));
    // The zone stands at z -8.4 and the swing at -10, so looking at the swing means looking along
    // -z, a heading of 180.
    EXPECT_NEAR(eng::Mathf::DeltaAngle(Body().eulerAngles().y, 180.f), 0.f, 1.f) << "facing the swing";

    events.clear();
    swing->IdleInteraction(nullptr);
    // Taking the swing first reports the zone's step as done and then locks movement for the ride
    // itself.
    EXPECT_EQ(events, (std::vector<std::string>{"Use PositionForSwing SwingZone", "Lock"}));
    tw.StepSeconds(5.1f);
    EXPECT_EQ(events.back(), "Tutorial") << "the leave tutorial while the task runs";
    events.clear();
    PressExit();
    EXPECT_EQ(events, (std::vector<std::string>{"Use None Swing", "Unlock", "PanelClosed"}));

    events.clear();
    EventManager::Tasks::OnTaskCompleted.Raise(task);
    // The zone's own hold ends with the task, so it unlocks once more even though leaving the ride
    // already did.
    EXPECT_EQ(events, (std::vector<std::string>{"Unlock"}));
    EXPECT_FALSE(zone->taskActive);
}

TEST_F(SwingZoneTest, TheLeaveTutorialWaitsForTheTaskStillRunning) {
    EventManager::Tasks::OnTaskActivated.Raise(task);
    Enter();
    swing->IdleInteraction(nullptr);
    EventManager::Tasks::OnTaskCompleted.Raise(task);
    // Drops what the entry, the ride and the completion noted, so only a late tutorial could fill
    // the list. The wait below outlasts the 5.1 s after which the running task's tutorial has been
    // seen.
    events.clear();
    tw.StepSeconds(5.5f);
    EXPECT_TRUE(events.empty());
    PressExit();
}

// A zone that held the player for a task the day ended on lets them go when the next day starts.
TEST_F(SwingZoneTest, HeldZonesLetThePlayerGoAtTheNextDayStart) {
    eng::SceneObject* o = world().CreateObject("SelfieZone", nullptr);
    o->SetActive(false);
    o->transform().SetPosition({3.f, 0.f, 0.f});
    auto* box = o->AddComponent<eng::BoxCollider>();
    box->isTrigger = true;
    auto* selfie = o->AddComponent<InteractableSelfieZone>();
    // Any selfie task arms it, whatever its own key.
    selfie->interactableType = InteractionTarget::Fridge;
    selfie->_collider = box;
    o->SetActive(true);
    tw.Step();
    struct Case {
        const char* what;
        std::function<void()> enter;
        std::function<bool()> holds;
        // Also decides whether an unlock is expected: a zone that holds nobody must disarm without
        // raising one.
        bool entered;
    };
    auto selfieTask = TaskThrough({InteractionTarget::SelfieZone});
    const Case cases[] = {
        {"swing zone entered",
         [&] {
             EventManager::Tasks::OnTaskActivated.Raise(task);
             Enter();
         },
         [&] { return zone->holdsPlayer(); }, true},
        {"selfie zone entered",
         [&] {
             EventManager::Tasks::OnTaskActivated.Raise(selfieTask);
             // A failure here leaves only this function, and the loop's checks still run.
             ASSERT_TRUE(selfie->armed());
             selfie->OnTriggerEnter(PlayerCollider());
             tw.StepSeconds(0.5f);
         },
         [&] { return selfie->holdsPlayer(); }, true},
        {"swing zone armed, never entered", [&] { EventManager::Tasks::OnTaskActivated.Raise(task); },
         [&] { return zone->holdsPlayer(); }, false},
    };
    // The cases share both zones, so each day start has to leave them disarmed for the next case.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.enter();
        EXPECT_EQ(c.holds(), c.entered);
        events.clear();
        EventManager::Day::OnDayStart.Raise(std::make_shared<DayData>());
        EXPECT_FALSE(c.holds());
        EXPECT_EQ(events, c.entered ? std::vector<std::string>{"Unlock"} : std::vector<std::string>{});
        EXPECT_FALSE(zone->armed());
        EXPECT_FALSE(selfie->armed());
    }
}

}  // namespace
}  // namespace game::test
