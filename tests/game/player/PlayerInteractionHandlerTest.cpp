/*
 * Exercises the player's hands: what a press on the interact or drop button does, given the item
 * held and the object looked at, and which buttons, prompts and highlights are shown meanwhile.
 * Tests put an item in the hand with Hold, point the camera with AimAt or AimAtSky, then call the
 * handler directly, press a HUD button or raise an event. Results are read from the held object,
 * its parent transform and recorders attached to the global event hub. HandsWorldTest supplies a
 * ready set of props and targets, while HighlightTest starts without them and places its own
 * markers.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/time/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "game/framework/Toast.h"
#include "game/interaction/BoxPickable.h"
#include "game/interaction/InteractableTable.h"
#include "game/progression/Task.h"
#include "tests/game/player/PlayerInteractionTestSupport.h"

namespace game::test {
namespace {

/// The props and targets most cases need, spread on an arc within reach in front of the camera.
class HandsWorldTest : public HandsTest {
public:
    // Slots are 20 degrees apart on a circle of radius 2: slot 0 is at -80 degrees, slot 4
    // straight ahead at (0, 1.6, 2), slot 8 at +80. Neighbours are about 0.69 units apart, which
    // leaves room for a ray to pick out one of them. The fixture fills slots 0 to 8, so tests that
    // add something of their own use slot 9.
    static eng::Vector3 Around(int slot) {
        const float a = eng::Mathf::Deg2Rad * (-80.f + 20.f * static_cast<float>(slot));
        return {2.f * std::sin(a), 1.6f, 2.f * std::cos(a)};
    }

    HandsWorldTest() {
        ball = MakeProp("Ball", ItemType::BeachBall, Around(0));
        ball->canThrow = true;
        book = MakeProp("Book", ItemType::Book, Around(1));
        mug = MakeProp("Mug", ItemType::EmptyMug, Around(2));
        kept = MakeProp<KeptProp>("Kept", ItemType::Laptop, Around(3));
        gift = MakeProp("Gift", ItemType::Gift, Around(4));

        // Type and accepted items are filled in before SetActive(true), so whatever runs on
        // activation already sees them. The sofa below follows the same order.
        eng::SceneObject* t = Placed("Table", Around(5));
        table = t->AddComponent<InteractableTable>();
        table->interactableType = InteractionTarget::DiningTable;
        table->requiredItems = {ItemType::EmptyMug};
        t->SetActive(true);

        eng::SceneObject* s = Placed("Sofa", Around(6));
        idle = s->AddComponent<BaseInteractable>();
        idle->interactableType = InteractionTarget::LivingRoomSofa;
        idle->requiredItems = {ItemType::Pizza};
        // Makes the sofa answer to any held item, or none, though pizza is the only item it
        // accepts.
        idle->hasIdleAction = true;
        s->SetActive(true);

        station = MakeTarget<Station>("Station", Around(7));
        closedStation = MakeTarget<Station>("ClosedStation", Around(8));
        closedStation->enabledForAds = false;
        tw.Step();
        // The recorders attach after the first step, so events raised while the world is set up
        // are not counted.
        uses.Listen(EventManager::Interactions::ItemUseEvent);
        drops.Listen(EventManager::Interactions::ItemDropEvent);
    }

    enum class Prop { None, Ball, Book, Mug, Kept, Gift };
    enum class Target { Gift, Table, Idle, Station, ClosedStation };

    // Gives null for None, which lets the order test compare the result directly with
    // GetCurrentHeldObj when the hand should be empty.
    IPickable* PropOf(Prop p) {
        switch (p) {
            case Prop::Ball:
                return ball;
            case Prop::Book:
                return book;
            case Prop::Mug:
                return mug;
            case Prop::Kept:
                return kept;
            case Prop::Gift:
                return gift;
            case Prop::None:
                break;
        }
        return nullptr;
    }
    eng::Component& TargetOf(Target t) {
        switch (t) {
            case Target::Gift:
                return *gift;
            case Target::Table:
                return *table;
            case Target::Idle:
                return *idle;
            case Target::Station:
                return *station;
            case Target::ClosedStation:
                return *closedStation;
        }
        // Each listed target has returned by now; this line only gives the function a result on
        // every path.
        return *gift;
    }

    /// True when the toast overlay exists and shows exactly this message.
    bool ToastShows(const std::string& message) {
        Toast* t = world().FindObjectOfType<Toast>();
        if (!t || !t->toast_Text || !t->_canvasGroupToast) return false;
        return t->toast_Text->text() == message && t->_canvasGroupToast->alpha == 1.f;
    }

    GenericBasePickable *ball, *book, *mug, *gift;
    KeptProp* kept;
    InteractableTable* table;
    BaseInteractable* idle;
    Station *station, *closedStation;
    Recorder<ItemType, InteractionTarget> uses;
    Recorder<ItemType> drops;
};

// One row of the interaction table: the situation before the press, then what must be true after
// it. The name becomes part of the test's name, so it must be unique and hold only letters, digits
// and underscores.
struct OrderCase {
    const char* name;
    HandsWorldTest::Prop held;
    HandsWorldTest::Target target;
    // The value handed to Interaction: true stands for the main button, false for the second one,
    // which may not drop the held item to make room.
    bool canDrop;
    bool dayCompleted;
    HandsWorldTest::Prop heldAfter;
    // Counts drop events. An item used up at a target leaves the hand without one, as the mug row
    // shows.
    size_t dropped;
    int stops;
    bool toast;
    size_t used;
};

class InteractOrderTest : public HandsWorldTest, public ::testing::WithParamInterface<OrderCase> {};

TEST_P(InteractOrderTest, Interaction_FollowsTheUsePickStationOrder) {
    const OrderCase& c = GetParam();
    // This is a static shared by all tests, so each row writes it and does not depend on what the
    // row before left behind.
    GameManager::isDayCompleted = c.dayCompleted;
    if (IPickable* p = PropOf(c.held)) Hold(p);
    // The item goes into the hand before aiming, so the target is evaluated with that item already
    // held.
    AimAt(TargetOf(c.target));

    hands->Interaction(c.canDrop);
    tw.Step();

    EXPECT_EQ(hands->GetCurrentHeldObj(), PropOf(c.heldAfter));
    EXPECT_EQ(drops.calls.size(), c.dropped);
    EXPECT_EQ(station->stops, c.stops);
    EXPECT_EQ(ToastShows("Drop Item To Interact"), c.toast);
    EXPECT_EQ(uses.calls.size(), c.used);
    // A row that gets as far as the station must also leave this message in the log.
    if (c.stops > 0) {
        EXPECT_TRUE(tw.log().Saw("no ads facade"));
    }
}

using P = HandsWorldTest::Prop;
using T = HandsWorldTest::Target;
// Rows come in pairs that differ in one input. With the ball held and the gift in view, the main
// button drops the ball once and ends up holding the gift, while the second button changes
// nothing. With the book at the station, the main button drops it and the station is reached, but
// the second button only shows the toast. The kept prop cannot be dropped, so it gets the toast
// even from the main button. The lambda at the end labels each test with its row's name.
INSTANTIATE_TEST_SUITE_P(
    Hands, InteractOrderTest,
    ::testing::Values(
        // name, held, target, canDrop, day done, held after, drops, stops, toast, uses
        OrderCase{"ThrowableAtPickableMainButtonSwaps", P::Ball, T::Gift, true, false, P::Gift, 1, 0, false,
                  0},
        OrderCase{"ThrowableAtPickableSecondButtonKeeps", P::Ball, T::Gift, false, false, P::Ball, 0, 0,
                  false, 0},
        OrderCase{"NonDroppableAtPickableKeeps", P::Kept, T::Gift, true, false, P::Kept, 0, 0, false, 0},
        OrderCase{"EmptyHandsStationDropsFirst", P::Book, T::Station, true, false, P::None, 1, 1, false, 0},
        OrderCase{"EmptyHandsStationSecondButtonToasts", P::Book, T::Station, false, false, P::Book, 0, 0,
                  true, 0},
        OrderCase{"EmptyHandsStationNonDroppableToasts", P::Kept, T::Station, true, false, P::Kept, 0, 0,
                  true, 0},
        OrderCase{"StationAfterDayCompletedDoesNothing", P::None, T::Station, true, true, P::None, 0, 0,
                  false, 0},
        OrderCase{"ClosedStationDoesNothing", P::None, T::ClosedStation, true, false, P::None, 0, 0, false,
                  0},
        OrderCase{"EmptyHandActionWhileHoldingKeepsTheItem", P::Book, T::Idle, true, false, P::Book, 0, 0,
                  false, 0},
        OrderCase{"AcceptedItemAtEndPointLeavesTheHand", P::Mug, T::Table, true, false, P::None, 0, 0, false,
                  1},
        OrderCase{"UnacceptedItemWithoutIdleActionFallsThrough", P::Book, T::Table, true, false, P::Book, 0,
                  0, false, 0}),
    [](const ::testing::TestParamInfo<OrderCase>& info) { return std::string(info.param.name); });

// The sofa does not accept the book, so its idle action runs and the book must stay a fully held
// item: still under the holder, with its button shown and droppable afterwards.
TEST_F(HandsWorldTest, EmptyHandAction_KeepsTheItemInTheHandAndItsDropButton) {
    Hold(book);
    AimAt(*idle);
    hands->Interaction(true);
    tw.Step();

    EXPECT_EQ(book->transform().parent(), holder);
    EXPECT_TRUE(hands->CanDrop());
    EXPECT_TRUE(DropShown());
    hands->Drop();
    EXPECT_EQ(book->transform().parent(), nullptr) << "the kept item can still be dropped";
}

/// A letter box that hands the player its letter from its empty-hand action.
class Giver : public BaseInteractable {
public:
    // Both pointers are borrowed and must be set before the first interaction, which uses them
    // unchecked.
    PlayerInteractionHandler* hands = nullptr;
    IPickable* gift = nullptr;
    void IdleInteraction(IPickable* pickable) override {
        BaseInteractable::IdleInteraction(pickable);
        // Calls back into the handler while its own Interaction is still running, so the hand
        // changes in the middle of that call.
        hands->PickItem(gift, gift->Transform().gameObject().GetComponent<eng::Collider>());
    }
};

// Guards the order inside the handler: if it emptied the hand after the idle action returned, the
// gift just received would be lost. Both the held object and the parent are checked, since the two
// can differ.
TEST_F(HandsWorldTest, EmptyHandAction_ThatGivesAnItemLeavesItInTheHand) {
    eng::SceneObject* o = Placed("LetterBox", Around(9));
    auto* giver = o->AddComponent<Giver>();
    giver->hasIdleAction = true;
    giver->hands = hands;
    giver->gift = gift;
    o->SetActive(true);
    AimAt(*giver);
    hands->Interaction(true);
    tw.Step();
    EXPECT_EQ(hands->GetCurrentHeldObj(), gift);
    EXPECT_EQ(gift->transform().parent(), holder);
}

TEST_F(HandsWorldTest, UseOnTable_EmptiesTheHandAndPlaysIdle) {
    // Listens from before Hold, so the single Idle expected at the end covers holding, aiming and
    // using together.
    Recorder<AnimationType> anims;
    anims.Listen(EventManager::PlayerAnimations::PlayAnimation);
    Hold(mug);
    AimAt(*table);
    hands->Interaction(true);

    // Checked without stepping a frame: the use event, the new parent and the hidden drop button
    // must all be in place when Interaction returns. The size is asserted first because the next
    // line reads element 0.
    ASSERT_EQ(uses.calls.size(), 1u);
    EXPECT_EQ(uses.calls[0], std::make_tuple(ItemType::EmptyMug, InteractionTarget::DiningTable));
    EXPECT_EQ(mug->transform().parent(), &table->transform());
    EXPECT_TRUE(hands->CanPickUp());
    EXPECT_FALSE(DropShown());
    ASSERT_EQ(anims.calls.size(), 1u);
    EXPECT_EQ(std::get<0>(anims.calls[0]), AnimationType::Idle);
}

TEST_F(HandsWorldTest, Drop_ThrowsAThrowableAlongTheViewAndDropsTheRest) {
    AimAtSky();
    Hold(ball);
    // The view is turned level along +z after the ball is in hand, so the throw's direction can be
    // read from the z velocity alone.
    camera->transform().LookAt(camera->transform().position() + eng::Vector3{0.f, 0.f, 1.f});
    hands->Drop();
    tw.Step();
    EXPECT_TRUE(hands->CanPickUp());
    EXPECT_GT(ball->rb->velocity().z, 1.f) << "thrown forward";

    Hold(book);
    hands->Drop();
    tw.Step();
    EXPECT_TRUE(hands->CanPickUp());
    EXPECT_NEAR(book->rb->velocity().z, 0.f, 1e-3f) << "dropped, not thrown";
    // A throw raises the drop event just as a plain drop does, hence two.
    EXPECT_EQ(drops.calls.size(), 2u);
}

TEST_F(HandsWorldTest, HubEntries_EmptyDropAndAnswerTheHeldItem) {
    Hold(ball);
    // The fallback is always the wrong answer: null here, where the ball is expected, and the ball
    // further down, where null is expected. A query that nobody answers therefore fails in both
    // places.
    EXPECT_EQ(EventManager::Items::GetCurrentHeldItem.Raise().value_or(nullptr), ball);

    // The ball can be thrown, yet this event only lets it fall; the throw belongs to Drop.
    EventManager::Interactions::DropCurrentPickedItem.Raise();
    tw.Step();
    EXPECT_TRUE(hands->CanPickUp());
    EXPECT_EQ(drops.calls.size(), 1u);
    EXPECT_NEAR(ball->rb->velocity().z, 0.f, 1e-3f) << "never thrown";
    EXPECT_EQ(EventManager::Items::GetCurrentHeldItem.Raise().value_or(ball), nullptr);

    Hold(book);
    // Clears only the handler's record of the item. The book stays parented to the holder, so a
    // caller that wants it elsewhere has to move it.
    EventManager::Interactions::EmptyHand.Raise();
    EXPECT_TRUE(hands->CanPickUp());
    EXPECT_EQ(book->transform().parent(), holder) << "emptying the hand never moves the item";
    EXPECT_FALSE(DropShown());
}

TEST_F(HandsWorldTest, Buttons_FollowWhatIsAimedAtAndWhatIsHeld) {
    Recorder<bool> crosshair;
    crosshair.Listen(EventManager::Interactions::HighlightCrossHair);
    struct Row {
        const char* name;
        Prop held;
        // Left empty, it sends the camera to the sky, which tells looking at nothing apart from
        // looking at a target that offers nothing.
        std::optional<Target> target;  // none aims at the sky
        bool pickup, rad;
    };
    const Row rows[] = {
        {"empty hand at a pickable", Prop::None, Target::Gift, true, false},
        {"droppable at a pickable", Prop::Book, Target::Gift, true, false},
        {"non-droppable at a pickable", Prop::Kept, Target::Gift, false, false},
        {"empty hand at a table", Prop::None, Target::Table, false, false},
        {"accepted item at the table", Prop::Mug, Target::Table, true, false},
        {"any item at an idle action", Prop::Book, Target::Idle, true, false},
        {"open station", Prop::None, Target::Station, true, true},
        {"closed station", Prop::Kept, Target::ClosedStation, false, false},
        {"nothing", Prop::Book, std::nullopt, false, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        // Clears what the row before held, so that a row with Prop::None really starts with an
        // empty hand.
        hands->EmptyHand();
        if (IPickable* p = PropOf(r.held)) Hold(p);
        if (r.target)
            AimAt(TargetOf(*r.target));
        else
            AimAtSky();
        EXPECT_EQ(PickupShown(), r.pickup);
        EXPECT_EQ(RadShown(), r.rad);
        ASSERT_FALSE(crosshair.calls.empty());
        // The crosshair lights up exactly when the pickup button is shown. Only the latest call
        // counts, as one row may raise several.
        EXPECT_EQ(std::get<0>(crosshair.calls.back()), r.pickup);
    }
    // Reads the state left by the last row of the table, so that row has to stay a droppable item
    // aimed at the sky.
    EXPECT_TRUE(DropShown()) << "refreshed when aiming at nothing while holding a droppable";
    hands->EmptyHand();
    Hold(kept);
    AimAtSky();
    EXPECT_FALSE(DropShown()) << "an item without a drop contract gets no drop button";

    // A box has no drop contract: a throwable one leaves the hand by the same button, thrown.
    for (bool canThrow : {false, true}) {
        SCOPED_TRACE(canThrow);
        auto* box = MakeProp<BoxPickable>("Box", ItemType::EmptyBox, Around(9));
        box->canThrow = canThrow;
        tw.Step();
        // On the second pass this lets go of the first box, which could not be thrown and is still
        // in the hand.
        hands->EmptyHand();
        Hold(box);
        AimAtSky();
        EXPECT_EQ(DropShown(), canThrow);
        // Pressed even for the box whose button is hidden: the press must then leave the box in
        // the hand.
        hud->OnDropBtnDown();
        tw.Step();
        EXPECT_EQ(hands->CanPickUp(), canThrow);
    }
}

TEST_F(HandsWorldTest, HudPresses_ReachTheHandsEvenWhileTheRayIsOff) {
    AimAt(*gift);
    EventManager::InputEvents::DisableInput.Raise();
    // Switching input off stops the ray but keeps its last target, so the press still picks up the
    // gift that was aimed at before.
    hud->OnInteractionBtnDown();
    tw.Step();
    EXPECT_EQ(hands->GetCurrentHeldObj(), gift);
    hud->OnDropBtnDown();
    EXPECT_TRUE(hands->CanPickUp());

    // The hand is empty here, so it would take the book if the press still got through.
    hands->gameObject().SetActive(false);
    AimAt(*book);
    hud->OnInteractionBtnDown();
    EXPECT_TRUE(hands->CanPickUp()) << "an inactive rig no longer listens to the HUD";
}

TEST_F(HandsWorldTest, AlreadyPicked_IsReportedInRealTimeOnlyIfStillHeld) {
    struct Row {
        const char* name;
        bool dropEarly;
        size_t raised;
    };
    for (const Row& r : {Row{"still held", false, 1}, Row{"dropped within the delay", true, 0}}) {
        SCOPED_TRACE(r.name);
        Recorder<ItemType> picked;
        picked.Listen(EventManager::Interactions::ItemAlreadyPickedEvent);
        Hold(book);
        // With game time frozen, the report can arrive only if its delay runs on real time. The
        // scale is global, so it is set back to 1 before the row ends.
        eng::Time::SetTimeScale(0.f);
        EventManager::Tasks::OnTaskActivated.Raise(nullptr);
        // The two waits bracket the delay: nothing after 0.1 seconds, the report by 0.25. The
        // early drop falls between them, when the report is pending but not yet raised.
        tw.StepSeconds(0.1f);
        EXPECT_TRUE(picked.calls.empty());
        if (r.dropEarly) hands->Drop();
        tw.StepSeconds(0.15f);
        eng::Time::SetTimeScale(1.f);
        EXPECT_EQ(picked.calls.size(), r.raised);
        if (r.raised) {
            EXPECT_EQ(std::get<0>(picked.calls[0]), ItemType::Book);
        }
        // The recorder dies with this row, so it is detached before the hub could call it again.
        // The hand is emptied as well, so the next row can pick up the book afresh.
        EventManager::Interactions::ItemAlreadyPickedEvent.DetachOwner(&picked);
        hands->DropCurrentInHandItem();
    }
}

TEST_F(HandsWorldTest, Hands_HideAndShowWithoutLettingGoOfTheItem) {
    Hold(book);
    // Hiding affects the hand models only; the held item must survive it.
    hands->DisableHands();
    EXPECT_FALSE(bothHands->activeSelf());
    EXPECT_EQ(hands->GetCurrentHeldObj(), book);
    hands->EnableHands();
    EXPECT_TRUE(bothHands->activeSelf());
}

// Builds on HandsTest directly, so none of the arc's props stand where the rays of these tests go.
class HighlightTest : public HandsTest {};

TEST_F(HighlightTest, Highlight_MovesWithTheRayAndEndsOnEmptySpace) {
    Marker* a = MakeTarget<Marker>("A", {-1.f, 1.6f, 2.f});
    Marker* b = MakeTarget<Marker>("B", {1.f, 1.6f, 2.f});
    eng::SceneObject* plain = Placed("Plain", {0.f, 1.6f, 2.f});
    plain->SetActive(true);
    Recorder<std::string> names;
    names.Listen(EventManager::Interactions::ShowItemName);
    Recorder<> hides;
    hides.Listen(EventManager::Interactions::HideItemName);

    struct Step {
        const char* name;
        const eng::Component* aim;  // null aims at the sky
        // Running totals over the whole table, not counts per step: A reads 2 starts at the end
        // because the ray came back to it.
        int aStarts, aEnds, bStarts, bEnds;
        const char* shownName;  // null when the prompt is hidden
    };
    // Staying on A adds no second start, so a highlight begins only when the target changes.
    // Moving to B ends A and starts B in the same step, and a plain object ends the highlight just
    // as empty space does.
    const Step steps[] = {
        {"aim at A", a, 1, 0, 0, 0, "A"},
        {"stay on A", a, 1, 0, 0, 0, "A"},
        {"move to B", b, 1, 1, 1, 0, "B"},
        {"an object without highlight", &plain->transform(), 1, 1, 1, 1, nullptr},
        {"empty space", nullptr, 1, 1, 1, 1, nullptr},
        {"back to A", a, 2, 1, 1, 1, "A"},
        {"turn away from A", nullptr, 2, 2, 1, 1, nullptr},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        // Unlike the totals, the prompt events are counted per step. The name is raised again even
        // while the ray stays on A, and the hide event again while the prompt is already hidden.
        names.calls.clear();
        hides.calls.clear();
        if (s.aim)
            AimAt(*s.aim);
        else
            AimAtSky();
        EXPECT_EQ(a->starts, s.aStarts);
        EXPECT_EQ(a->ends, s.aEnds);
        EXPECT_EQ(b->starts, s.bStarts);
        EXPECT_EQ(b->ends, s.bEnds);
        if (s.shownName) {
            ASSERT_EQ(names.calls.size(), 1u);
            EXPECT_EQ(std::get<0>(names.calls[0]), s.shownName);
        } else {
            EXPECT_TRUE(names.calls.empty());
            EXPECT_EQ(hides.calls.size(), 1u);
        }
    }
}

TEST_F(HighlightTest, DisabledInput_FreezesTheHighlightUntilEnabled) {
    Marker* a = MakeTarget<Marker>("A", {0.f, 1.6f, 2.f});
    AimAt(*a);
    EventManager::InputEvents::DisableInput.Raise();
    // The ray has left A, but with input off nobody evaluates it, so the highlight must not end
    // yet.
    AimAtSky();
    EXPECT_EQ(a->ends, 0);
    EventManager::InputEvents::EnableInput.Raise();
    // The end is expected only after a further frame, in which the ray is evaluated again.
    tw.Step();
    EXPECT_EQ(a->ends, 1);
}

TEST_F(HighlightTest, DestroyedHighlight_IsForgottenAndTheNextTargetLightsUp) {
    Marker* a = MakeTarget<Marker>("A", {0.f, 1.6f, 2.f});
    Marker* b = MakeTarget<Marker>("B", {1.f, 1.6f, 2.f});
    AimAt(*a);
    // Destroys A while it is the highlighted target. The next aim must not call its end on a dead
    // object, and B must still light up; A's own counters can no longer be read.
    world().DestroyImmediate(&a->gameObject());
    AimAt(*b);
    EXPECT_EQ(b->starts, 1);
}

}  // namespace
}  // namespace game::test
