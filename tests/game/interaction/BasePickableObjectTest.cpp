/*
 * Follows a prop through pick-up, drop, throw, use, change of kind and return home, checking its
 * pose, physics state and events. A pick-up comes in two halves: the press changes the prop at
 * once and the next frame attaches it to the hand, so tests step a frame after OnPickUp when they
 * need it held. Letting go starts a return clock, and a new pick-up stops it. Later tests cover
 * the registry, which lists a changeable prop under its present kind and helps bring back one that
 * fell out of bounds.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/time/Time.h"
#include "game/interaction/GenericContainable.h"
#include "game/interaction/OutOfBounds.h"
#include "tests/game/interaction/InteractionTestSupport.h"

namespace game::test {
namespace {

class BasePickableObjectTest : public InteractionTest {};

// Being in the right place is not enough: the prop must also be active, have no parent, be
// kinematic and not count as dropped. A prop lying loose at its home position fails this.
bool AtHome(BasePickableObject& p, eng::Vector3 home) {
    return p.gameObject().activeSelf() && p.transform().parent() == nullptr &&
           glm::distance(p.transform().position(), home) < 1e-4f && p.rb->isKinematic && !p.isDropped;
}

TEST_F(BasePickableObjectTest, PickUp_AttachesToTheHandOneFrameLaterAndReportsIt) {
    Recorder<ItemType> picked;
    picked.Listen(EventManager::Interactions::ItemPickUpEvent);
    Recorder<> pickTrigger;
    pickTrigger.Listen(EventManager::PlayerAnimations::PickTrigger);
    auto* mug = MakeProp("Mug", ItemType::EmptyMug);
    eng::Transform* hand = MakeHand();
    // A wrong scale on purpose. If it stayed at 2, a prop held at local scale 0.5 would appear at
    // full size instead of half.
    hand->SetLocalScale({2.f, 2.f, 2.f});
    tw.Step();

    mug->OnPickUp(*hand);
    EXPECT_EQ(hand->localScale(), eng::Vector3{1.f}) << "the hand holder's own pose is reset";
    EXPECT_FALSE(mug->collider->enabled());
    EXPECT_TRUE(mug->rb->isKinematic);
    EXPECT_EQ(mug->gameObject().layer(), eng::Layers::NameToLayer("HandsProps"));
    EXPECT_EQ(pickTrigger.calls.size(), 1u);
    EXPECT_TRUE(picked.calls.empty()) << "reported when attached, not at the press";
    EXPECT_EQ(mug->transform().parent(), nullptr);

    tw.Step();
    ASSERT_EQ(picked.calls.size(), 1u);
    EXPECT_EQ(std::get<0>(picked.calls[0]), ItemType::EmptyMug);
    EXPECT_EQ(mug->transform().parent(), hand);
    // The hold pose is local to the hand, so it can be compared directly wherever the hand is.
    EXPECT_EQ(mug->transform().localPosition(), (eng::Vector3{0.1f, -0.2f, 0.3f}));
    EXPECT_EQ(mug->transform().localScale(), eng::Vector3{0.5f});
    // More frames must not attach or report the same pick-up again.
    tw.Step(3);
    EXPECT_EQ(picked.calls.size(), 1u);
}

TEST_F(BasePickableObjectTest, PickUp_LateAttachIsSkippedWhenThePropLeftTheHandFirst) {
    struct Case {
        const char* what;
        std::function<void(BasePickableObject&)> inBetween;
    };
    const Case cases[] = {
        {"dropped", [](BasePickableObject& p) { p.OnDrop(); }},
        {"taken by an interactable", [](BasePickableObject& p) { p.OnUse(); }},
        {"sent home", [](BasePickableObject& p) { p.ResetObject(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Recorder<ItemType> picked;
        picked.Listen(EventManager::Interactions::ItemPickUpEvent);
        auto* mug = MakeProp("Mug", ItemType::EmptyMug);
        eng::Transform* hand = MakeHand();
        tw.Step();
        mug->OnPickUp(*hand);
        // Runs before any frame is stepped, in the gap between the press and the attach. The
        // pending attach has to notice that the prop is no longer in the hand and give up without
        // reporting.
        c.inBetween(*mug);
        tw.Step(2);
        EXPECT_NE(mug->transform().parent(), hand);
        EXPECT_TRUE(picked.calls.empty());
        // Each row has its own recorder, so this one stops listening before it goes out of scope.
        EventManager::Interactions::ItemPickUpEvent.DetachOwner(&picked);
    }
}

TEST_F(BasePickableObjectTest, ReturnTimer_Fires15SecondsAfterTheLastLetGoUnlessHeld) {
    const eng::Vector3 home{2.f, 1.f, 0.f};
    struct Case {
        const char* what;
        // Times count from the moment the ball is first in the hand, not from the previous action.
        std::vector<std::pair<float, const char*>> script;  // time, action
        float checkAt;
        bool home;
    };
    // In the rows with two drops the second comes at 14.5 s, so the return is due at 29.5 s. At
    // 29.3 s the ball must still be out and at 29.7 s it must be home. Had the first drop's clock
    // survived the pick-up, the ball would have gone home at 15 s and the 29.3 s row would fail.
    const Case cases[] = {
        {"dropped once", {{0.f, "drop"}}, 15.2f, true},
        {"dropped, not yet", {{0.f, "drop"}}, 14.8f, false},
        {"picked at 14 s", {{0.f, "drop"}, {14.f, "pick"}}, 30.f, false},
        {"dropped twice, 15 s after the first",
         {{0.f, "drop"}, {14.f, "pick"}, {14.5f, "drop"}},
         29.3f,
         false},
        {"dropped twice, 15 s after the second",
         {{0.f, "drop"}, {14.f, "pick"}, {14.5f, "drop"}},
         29.7f,
         true},
        {"thrown", {{0.f, "throw"}}, 15.2f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto* ball = MakeProp("Ball", ItemType::BeachBall, home);
        eng::Transform* hand = MakeHand();
        tw.Step();
        ball->OnPickUp(*hand);
        tw.Step();
        const float start = eng::Time::time();
        for (auto [at, action] : c.script) {
            // Steps to an absolute time and not by a fixed amount, so frame rounding does not add
            // up over the script.
            tw.StepSeconds(start + at - eng::Time::time());
            // Turned into a string so that the text is compared and not the pointers.
            if (std::string(action) == "drop") ball->OnDrop();
            if (std::string(action) == "throw") ball->OnThrow({0.f, 0.f, 10.f});
            if (std::string(action) == "pick") ball->OnPickUp(*hand);
        }
        tw.StepSeconds(start + c.checkAt - eng::Time::time());
        EXPECT_EQ(AtHome(*ball, home), c.home);
        // Takes the ball and its return clock out of the world, as the next row puts a new ball at
        // the same home position.
        world().DestroyImmediate(&ball->gameObject());
    }
}

TEST_F(BasePickableObjectTest, Throw_LeavesWithTheForcePlusALift) {
    auto* ball = MakeProp("Ball", ItemType::BeachBall);
    eng::Transform* hand = MakeHand();
    tw.Step();
    ball->OnPickUp(*hand);
    tw.Step();
    ball->OnThrow({0.f, 0.f, 10.f});
    // The state up to the layer check changes inside OnThrow. The velocity is read after a step
    // has been taken.
    EXPECT_EQ(ball->transform().parent(), nullptr);
    EXPECT_FALSE(ball->rb->isKinematic);
    EXPECT_EQ(ball->rb->collisionDetectionMode, eng::CollisionDetectionMode::Continuous);
    EXPECT_EQ(ball->gameObject().layer(), eng::Layers::NameToLayer("InteractableProps"));
    tw.Step();
    const eng::Vector3 v = ball->rb->velocity();
    EXPECT_NEAR(v.x, 0.f, 1e-3f);
    // The forward speed equals the force passed in, 10. The upward 3 is added by the throw itself,
    // as the vector given has no height.
    EXPECT_NEAR(v.z, 10.f, 1e-2f);
    EXPECT_NEAR(v.y, 3.f, 0.5f) << "3 up, less what gravity took in the first steps";
}

TEST_F(BasePickableObjectTest, Drop_ReportsAndFallsFromTheHand) {
    Recorder<ItemType> dropped;
    dropped.Listen(EventManager::Interactions::ItemDropEvent);
    Recorder<GameHaptic> haptics;
    haptics.Listen(EventManager::Haptics::PlayHaptic);
    auto* book = MakeProp("Book", ItemType::Book);
    eng::Transform* hand = MakeHand();
    tw.Step();
    book->OnPickUp(*hand);
    tw.Step();
    // Compared right after the drop with no step between, so the prop must come loose exactly
    // where it was held.
    const eng::Vector3 held = book->transform().position();
    book->OnDrop();
    ASSERT_EQ(dropped.calls.size(), 1u);
    EXPECT_EQ(std::get<0>(dropped.calls[0]), ItemType::Book);
    // The last haptic is the drop's. Reading it from the back leaves room for others played
    // earlier, such as at the pick-up.
    EXPECT_EQ(std::get<0>(haptics.calls.back()), GameHaptic::Warning);
    EXPECT_LT(glm::distance(book->transform().position(), held), 1e-4f);
    EXPECT_EQ(book->transform().localScale(), eng::Vector3{1.f}) << "authored scale back";
    EXPECT_TRUE(book->collider->enabled());
    EXPECT_TRUE(book->isDropped);
}

TEST_F(BasePickableObjectTest, Drop_InsideFurnitureRestsOnItsTopAndElsewhereFallsFromTheHand) {
    // A table 0.8 m high around x = 0 and the player's body at x = 3; the prop is a 1 m cube.
    eng::SceneObject* table = world().CreateObject("Table", nullptr);
    // A centre at 0.4 with a height of 0.8 puts the base at 0 and the top at 0.8.
    table->transform().SetPosition({0.f, 0.4f, 0.f});
    table->transform().SetLocalScale({1.6f, 0.8f, 0.9f});
    table->AddComponent<eng::BoxCollider>();
    eng::SceneObject* body = world().CreateObject("PlayerBody", nullptr);
    // The body reaches from 0 to 1.8, so a cube let go at 1.2 overlaps it. This layer is what sets
    // it apart from furniture: the cube is expected to stay at 1.2.
    body->SetLayer(eng::Layers::NameToLayer("Player"));
    body->transform().SetPosition({3.f, 0.9f, 0.f});
    body->transform().SetLocalScale({0.6f, 1.8f, 0.6f});
    body->AddComponent<eng::BoxCollider>();
    struct Case {
        const char* where;
        eng::Vector3 letGo;
        float expectY;
    };
    // A cube at rest has its centre half a metre above the top, at 0.8 + 0.5 = 1.3. Let go at
    // 1.25, its bottom is at 0.75, just inside the table, so it is lifted by 0.05. Let go at 1.5,
    // its bottom is at 1.0, clear of the table, so its height is left alone.
    const Case cases[] = {
        {"deep in the table", {0.f, 0.6f, 0.f}, 0.8f + 0.5f},
        {"its bottom just under the top", {0.5f, 1.25f, 0.f}, 0.8f + 0.5f},
        {"above the table", {0.f, 1.5f, 0.f}, 1.5f},
        {"inside the player's body", {3.f, 1.2f, 0.f}, 1.2f},
        {"in the open", {-3.f, 1.2f, 0.f}, 1.2f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        // Made at x = -5, clear of both the table and the body.
        auto* cube = MakeProp("Cube", ItemType::Book, {-5.f, 1.f, 0.f});
        eng::Transform* hand = MakeHand();
        tw.Step();
        cube->OnPickUp(*hand);
        tw.Step();
        // Taken off the hand by hand so that the drop starts from the row's exact position. The
        // height is then checked before a frame passes, so falling plays no part.
        cube->transform().SetParent(nullptr, true);
        cube->transform().SetPosition(c.letGo);
        cube->OnDrop();
        EXPECT_NEAR(cube->transform().position().y, c.expectY, 0.01f);
        EXPECT_NEAR(cube->transform().position().x, c.letGo.x, 1e-4f) << "set down, never pushed aside";
        // Otherwise the first row's cube, resting from 0.8 to 1.8 at x = 0, would be in the way of
        // the one let go above the table.
        cube->gameObject().SetActive(false);
    }
}

TEST_F(BasePickableObjectTest, KindChange_CopiesTheDataAndCountsAsAPickUpOnlyInTheHand) {
    struct Case {
        const char* where;
        // Brings the plate into the state the row names. The kind is changed two frames later,
        // once any pending attach has been settled.
        std::function<void(BasePickableObject&, eng::Transform&)> put;
        bool reported;
    };
    const Case cases[] = {
        {"in the hand", [](BasePickableObject& p, eng::Transform& hand) { p.OnPickUp(hand); }, true},
        {"at home", [](BasePickableObject&, eng::Transform&) {}, false},
        {"let go",
         [](BasePickableObject& p, eng::Transform& hand) {
             p.OnPickUp(hand);
             p.OnDrop();
         },
         false},
        {"taken by an interactable",
         [](BasePickableObject& p, eng::Transform& hand) {
             p.OnPickUp(hand);
             p.OnUse();
         },
         false},
    };
    Recorder<ItemType> picked;
    picked.Listen(EventManager::Interactions::ItemPickUpEvent);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        eng::SceneObject* o = world().CreateObject("Plate", nullptr);
        o->SetActive(false);
        auto* plate = o->AddComponent<BasePickableObject>();
        // The test keeps its own pointer to the data, so it can see whether a kind change wrote to
        // the shared object or to the plate's copy.
        auto shared = std::make_shared<PickableItemData>();
        shared->itemType = ItemType::DirtyDishes;
        plate->pickableData = shared;
        o->SetActive(true);
        eng::Transform* hand = MakeHand();
        c.put(*plate, *hand);
        tw.Step(2);
        // The pick-up made by put reports too. Clearing it leaves the kind change as the only
        // source of what is counted next.
        picked.calls.clear();

        plate->ChangeItemType(ItemType::CleanDishes);
        EXPECT_EQ(plate->ItemType(), ItemType::CleanDishes);
        EXPECT_EQ(shared->itemType, ItemType::DirtyDishes) << "the shared asset is never modified";
        if (c.reported) {
            ASSERT_EQ(picked.calls.size(), 1u);
            EXPECT_EQ(std::get<0>(picked.calls[0]), ItemType::CleanDishes);
        } else {
            EXPECT_TRUE(picked.calls.empty());
        }
    }
}

TEST_F(BasePickableObjectTest, ChangeableKind_IsListedUnderItsCurrentKindOnly) {
    const ItemType kinds[] = {ItemType::EmptyMug, ItemType::FilledMug, ItemType::Cake};
    ItemManager* items = MakeItemManager({kinds[0], kinds[1], kinds[2]});
    Recorder<ItemType> picked;
    picked.Listen(EventManager::Interactions::ItemPickUpEvent);
    auto* mug = MakeProp<GenericBaseChangeable>("Mug", ItemType::EmptyMug);
    tw.Step();
    // Checks the whole list of each kind: exactly one entry under the current kind and none under
    // the others. This catches an entry left behind after a change as well as one added twice.
    auto listedOnlyUnder = [&](ItemType current) {
        for (ItemType k : kinds)
            EXPECT_EQ(Listed(*items, k), k == current ? std::vector<BasePickableObject*>{mug}
                                                      : std::vector<BasePickableObject*>{})
                << "listed under " << ToString(k) << " while " << ToString(current);
    };
    listedOnlyUnder(ItemType::EmptyMug);

    // Twice away from the authored kind, back to it, and a change to the kind it already has.
    for (ItemType next : {ItemType::FilledMug, ItemType::Cake, ItemType::EmptyMug, ItemType::EmptyMug}) {
        mug->ChangeItemType(next);
        EXPECT_EQ(mug->ItemType(), next);
        listedOnlyUnder(next);
    }
    EXPECT_TRUE(picked.calls.empty()) << "a changeable reports no pick-up for a kind change";

    // Two changes before the reset, so going back a single step would give FilledMug and not the
    // authored EmptyMug.
    mug->ChangeItemType(ItemType::FilledMug);
    mug->ChangeItemType(ItemType::Cake);
    mug->ResetObject();
    EXPECT_EQ(mug->ItemType(), ItemType::EmptyMug) << "it goes home as its authored kind";
    listedOnlyUnder(ItemType::EmptyMug);
}

TEST_F(BasePickableObjectTest, Containable_TellsItsHolderOnceWhenTakenOut) {
    auto* cup = MakeProp<GenericContainable>("Cup", ItemType::EmptyMug);
    eng::Transform* hand = MakeHand();
    tw.Step();
    int told = 0;
    // The callback is good for one use: the first pick-up runs and clears it, so the second finds
    // nothing to call. No frame is stepped in between, so the holder is told without waiting for
    // the attach.
    cup->SetOnContainedPickUp([&] { ++told; });
    cup->OnPickUp(*hand);
    cup->OnDrop();
    cup->OnPickUp(*hand);
    EXPECT_EQ(told, 1);
    EXPECT_FALSE(cup->OnContainedPickUp());
}

TEST_F(BasePickableObjectTest, OutOfBounds_HidesAFallenPropAndTheRegistryBringsItHome) {
    // The registry is set up with FilledMug alone, while the mug is authored as EmptyMug. It can
    // be found again only under the kind it has when it falls.
    ItemManager* items = MakeItemManager({ItemType::FilledMug});
    (void)items;
    Recorder<ItemType> respawn;
    respawn.Listen(EventManager::Items::RespawnItem);
    const eng::Vector3 home{1.f, 1.f, 1.f};
    auto* mug = MakeProp<GenericBaseChangeable>("Mug", ItemType::EmptyMug, home);
    eng::SceneObject* pit = world().CreateObject("OutOfBounds", nullptr);
    pit->AddComponent<eng::BoxCollider>()->isTrigger = true;
    auto* bounds = pit->AddComponent<OutOfBounds>();
    eng::Transform* hand = MakeHand();
    tw.Step();
    mug->OnPickUp(*hand);
    tw.Step();
    mug->ChangeItemType(ItemType::FilledMug);
    mug->OnDrop();
    mug->transform().SetPosition({0.f, -50.f, 0.f});

    // The trigger is called directly, so the result does not depend on the physics step finding
    // the overlap.
    eng::Behaviour::Hooks::TriggerEnter(*bounds, *mug->collider);
    ASSERT_EQ(respawn.calls.size(), 1u);
    EXPECT_EQ(std::get<0>(respawn.calls[0]), ItemType::FilledMug) << "the request carries its current kind";
    // No frame is stepped after the trigger, so hiding the prop, sending the request and bringing
    // it home all happen within that one call.
    EXPECT_TRUE(AtHome(*mug, home));

    // Only props on the falling-props layer are caught.
    auto* other = MakeProp("Book", ItemType::Book);
    other->gameObject().SetLayer(0);
    eng::Behaviour::Hooks::TriggerEnter(*bounds, *other->collider);
    EXPECT_TRUE(other->gameObject().activeSelf());
    // Still the one request from the mug: the book on layer 0 is neither hidden nor asked for.
    EXPECT_EQ(respawn.calls.size(), 1u);
}

TEST_F(BasePickableObjectTest, Waypoint_HintKeepsTheCurrentWidthAndLeavesItsColourUntilTheNextHighlight) {
    MakePlayer({0.f, 0.f, 5.f});
    auto* ball = MakeProp("Ball", ItemType::BeachBall);
    eng::Outline& outline = *ball->outline;
    const float authoredWidth = outline.outlineWidth;
    const eng::Color authoredColor = outline.outlineColor;
    tw.Step();

    // Set away from the authored width, so the test can tell a hint that keeps the current width
    // from one that applies its own or the authored one.
    outline.outlineWidth = authoredWidth * 3.f;
    ball->EnableWaypoint();
    tw.StepSeconds(0.12f);
    EXPECT_TRUE(outline.enabled());
    EXPECT_FLOAT_EQ(outline.outlineWidth, authoredWidth * 3.f)
        << "a prop's hint is drawn at the width it has";
    EXPECT_EQ(outline.outlineColor, kHintOutlineColor);

    ball->DisableWaypoint();
    EXPECT_FALSE(outline.enabled());
    // Turning the waypoint off restores the width but not the colour. The outline is disabled by
    // then, so the hint colour left on it does not show.
    EXPECT_FLOAT_EQ(outline.outlineWidth, authoredWidth);
    EXPECT_EQ(outline.outlineColor, kHintOutlineColor);
    ball->OnHighlightStart();
    EXPECT_EQ(outline.outlineColor, authoredColor) << "the main colour comes back with the main highlight";
}

}  // namespace
}  // namespace game::test
