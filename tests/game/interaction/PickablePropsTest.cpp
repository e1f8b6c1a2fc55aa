/*
 * Puts carriable props through pick-up, kind change, drop, use and return home, and checks the
 * state each one ends in. A typical test makes a prop with the shared fixture, steps the world,
 * gives the prop to a hand transform, drops it and steps past the return delay. Recorders attached
 * to global events stay on for the whole test, so their entries build up across cases unless a
 * test clears them. Several checks follow an event or a reset with no step between, which requires
 * the prop to react inside that call.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/physics/Collision.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/time/Time.h"
#include "game/interaction/DeliveryBox.h"
#include "game/interaction/EdibleCookie.h"
#include "game/interaction/GenericProps.h"
#include "game/interaction/PaperPlane.h"
#include "game/interaction/PickableBaby.h"
#include "game/interaction/PickableBread.h"
#include "game/interaction/PickableDishes.h"
#include "game/interaction/PickableJuiceGlass.h"
#include "game/interaction/PickableMug.h"
#include "tests/game/interaction/InteractionTestSupport.h"

namespace game::test {
namespace {

class PickablePropsTest : public InteractionTest {
public:
    /// A 10 m floor with a navigation mesh around the origin.
    void MakeWalkableFloor() {
        eng::SceneObject* level = world().CreateObject("Level", nullptr);
        eng::SceneObject* floor = world().CreateObject("Floor", &level->transform());
        floor->transform().SetPosition({0.f, -0.1f, 0.f});
        // The box is 0.2 m thick and centred at y -0.1, so its upper face lies at y 0, the ground
        // height the baby test expects.
        floor->AddComponent<eng::BoxCollider>()->size = {10.f, 0.2f, 10.f};
        auto* surface = level->AddComponent<eng::NavMeshSurface>();
        // The mesh is built from what hangs under Level, which is why the floor is its child; a
        // collider elsewhere in the world is left out.
        surface->collectObjects = eng::CollectObjects::Children;
        ASSERT_TRUE(surface->BuildNavMesh());
    }
};

TEST_F(PickablePropsTest, Baby_IsPutDownOnWalkableGroundAheadOrElseAtThePlayersFeet) {
    MakeWalkableFloor();
    // A floor far off that the navigation mesh does not cover.
    eng::SceneObject* bare = world().CreateObject("BareFloor", nullptr);
    bare->transform().SetPosition({50.f, -0.1f, 0.f});
    bare->AddComponent<eng::BoxCollider>()->size = {10.f, 0.2f, 10.f};
    struct Case {
        const char* where;
        eng::Vector3 player;
        eng::Vector3 expect;
        const char* warning;
    };
    // On the mesh the baby lands 1 m ahead, from z 0 to z 1. In the other two cases it lands at
    // the player's own position, and the warning tells which fallback was taken. A null warning
    // means that neither text may be logged.
    const Case cases[] = {
        {"on the mesh", {0.f, 0.f, 0.f}, {0.f, 0.f, 1.f}, nullptr},
        {"off the mesh", {50.f, 0.f, 0.f}, {50.f, 0.f, 0.f}, "No NavMesh found near drop point."},
        {"over nothing", {100.f, 0.f, 0.f}, {100.f, 0.f, 0.f}, "No ground detected below hand."},
    };
    eng::Transform* player = MakePlayer({0.f, 0.f, 0.f});
    Recorder<ItemType> dropped;
    dropped.Listen(EventManager::Interactions::ItemDropEvent);
    auto* baby = MakeProp<PickableBaby>("Baby", ItemType::Baby, {3.f, 0.5f, 3.f});
    eng::Transform* hand = MakeHand();
    tw.Step();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        player->SetPosition(c.player);
        hand->SetPosition(c.player + eng::Vector3{0.f, 1.5f, 0.f});
        tw.log().Clear();
        baby->OnPickUp(*hand);
        tw.Step();
        baby->OnDrop();
        EXPECT_NEAR(baby->transform().position().x, c.expect.x, 0.1f);
        EXPECT_NEAR(baby->transform().position().y, c.expect.y, 0.15f);
        EXPECT_NEAR(baby->transform().position().z, c.expect.z, 0.1f);
        EXPECT_EQ(baby->transform().localScale(), (eng::Vector3{2.2f, 2.2f, 2.2f}));
        EXPECT_TRUE(baby->rb->isKinematic) << "it sits where it was put";
        // Each text is expected once when it is the case's own and zero times otherwise. The null
        // check has to come first, since a std::string cannot be built from a null pointer.
        for (const char* w : {"No NavMesh found near drop point.", "No ground detected below hand."})
            EXPECT_EQ(tw.log().Count(w), c.warning && std::string(c.warning) == w ? 1 : 0) << w;
        // 16 s is longer than the 15 s after which other dropped props here go home, so a pending
        // return would have shown by now.
        tw.StepSeconds(16.f);
        EXPECT_TRUE(baby->isDropped) << "a put-down baby is never sent home";
    }
    EXPECT_EQ(dropped.calls.size(), 3u);
}

// Both answers are read right after the raise with no step, so the prop has to switch its drop
// permission inside the event call.
TEST_F(PickablePropsTest, Baby_CannotBePutDownDuringTheOnboardingTutorial) {
    auto* baby = MakeProp<PickableBaby>("Baby", ItemType::Baby);
    EventManager::TutorialOnboarding::StartOnboardingTutorial.Raise();
    EXPECT_FALSE(baby->CanDrop());
    EventManager::TutorialOnboarding::CompleteOnboardingTutorial.Raise();
    EXPECT_TRUE(baby->CanDrop());
}

// What each prop is after it changes kind in the hand and after it goes home.
TEST_F(PickablePropsTest, KindChangesAndReturns) {
    struct Case {
        const char* prop;
        std::function<BasePickableObject*(PickablePropsTest&)> make;
        // May equal the starting kind, as for the box and the egg; the call is made all the same,
        // and the egg announces itself again.
        ItemType changeTo;
        // Some props revert and some keep the change: dishes go dirty again and toast turns back
        // to plain bread, while the mug stays filled. The box comes home as EmptyBox though its
        // kind was not changed in the hand.
        ItemType afterReturn;
        bool activeAfterReturn;
        // In order of arrival: the pick-up itself, then a second entry where the prop announces
        // the change made in the hand. Bread and the box do not, so they have one entry.
        std::vector<ItemType> pickUpEvents;
    };
    const Case cases[] = {
        {"dishes",
         [](PickablePropsTest& t) { return t.MakeProp<PickableDishes>("Dishes", ItemType::DirtyDishes); },
         ItemType::CleanDishes,
         ItemType::DirtyDishes,
         true,
         {ItemType::DirtyDishes, ItemType::CleanDishes}},
        {"bread",
         [](PickablePropsTest& t) { return t.MakeProp<PickableBread>("Bread", ItemType::PlainBread); },
         ItemType::Toast,
         ItemType::PlainBread,
         true,
         {ItemType::PlainBread}},
        {"juice glass",
         [](PickablePropsTest& t) { return t.MakeProp<PickableJuiceGlass>("Glass", ItemType::JuiceGlass); },
         ItemType::Apple,
         ItemType::Apple,
         false,
         {ItemType::JuiceGlass, ItemType::Apple}},
        {"mug",
         [](PickablePropsTest& t) { return t.MakeProp<PickableMug>("Mug", ItemType::EmptyMug); },
         ItemType::FilledMug,
         ItemType::FilledMug,
         true,
         {ItemType::EmptyMug, ItemType::FilledMug}},
        {"delivery box",
         [](PickablePropsTest& t) { return t.MakeProp<DeliveryBox>("Box", ItemType::DeliveryBox); },
         ItemType::DeliveryBox,
         ItemType::EmptyBox,
         true,
         {ItemType::DeliveryBox}},
        {"fried egg",
         [](PickablePropsTest& t) { return t.MakeProp<PickableFriedEgg>("Egg", ItemType::FriedEgg); },
         ItemType::FriedEgg,
         ItemType::FriedEgg,
         false,
         {ItemType::FriedEgg, ItemType::FriedEgg}},
    };
    Recorder<ItemType> picked;
    picked.Listen(EventManager::Interactions::ItemPickUpEvent);
    // None of the factories passes a position, so this has to match the place MakeProp uses by
    // default.
    const eng::Vector3 home{0.f, 1.f, 0.f};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.prop);
        BasePickableObject* p = c.make(*this);
        eng::Transform* hand = MakeHand();
        tw.Step();
        picked.calls.clear();
        p->OnPickUp(*hand);
        tw.Step();
        p->ChangeItemType(c.changeTo);
        p->OnDrop();
        // Half a second past the 15 s return delay, which leaves room for step rounding.
        tw.StepSeconds(15.5f);
        EXPECT_FALSE(p->isDropped) << "it went home";
        EXPECT_EQ(p->ItemType(), c.afterReturn);
        EXPECT_EQ(p->gameObject().activeSelf(), c.activeAfterReturn);
        if (c.activeAfterReturn) {
            EXPECT_LT(glm::distance(p->transform().position(), home), 1e-3f);
        }
        std::vector<ItemType> events;
        for (auto& call : picked.calls)
            events.push_back(std::get<0>(call));
        EXPECT_EQ(events, c.pickUpEvents) << "pick-up events come only from the hand";
        p->gameObject().SetActive(false);
    }
}

TEST_F(PickablePropsTest, Dishes_ShowWhetherTheyAreClean) {
    auto* dishes = MakeProp<PickableDishes>("Dishes", ItemType::CleanDishes);
    eng::SceneObject* top = world().CreateObject("Top", &dishes->transform());
    eng::SceneObject* crumbs = world().CreateObject("Crumbs", &dishes->transform());
    dishes->topPlate = &top->transform();
    dishes->_trash = {crumbs};
    // The kind is already CleanDishes, but the plate and crumbs were attached after creation, so
    // this call is what applies the clean look to them.
    dishes->ChangeItemType(ItemType::CleanDishes);
    EXPECT_FALSE(crumbs->activeSelf());
    EXPECT_NEAR(top->transform().localPosition().y, 0.07f, 1e-5f);
    dishes->ResetObject();
    EXPECT_EQ(dishes->ItemType(), ItemType::DirtyDishes);
    EXPECT_TRUE(crumbs->activeSelf());
    EXPECT_NEAR(top->transform().localPosition().y, 0.087f, 1e-5f);
}

TEST_F(PickablePropsTest, Bread_IsListedAsToastWhileToastedAndPaintedToMatch) {
    ItemManager* items = MakeItemManager({ItemType::PlainBread, ItemType::Toast});
    auto* bread = MakeProp<PickableBread>("Bread", ItemType::PlainBread);
    auto* r = bread->gameObject().AddComponent<eng::MeshRenderer>();
    bread->toastMat = std::make_shared<eng::Material>();
    bread->originalMat = std::make_shared<eng::Material>();
    tw.Step();
    bread->ChangeItemType(ItemType::Toast);
    EXPECT_EQ(Listed(*items, ItemType::Toast), std::vector<BasePickableObject*>{bread});
    // Toasting adds a listing without taking the old one away; the bread sits under both kinds
    // until ResetObject removes the Toast one.
    EXPECT_EQ(Listed(*items, ItemType::PlainBread), std::vector<BasePickableObject*>{bread});
    EXPECT_EQ(r->sharedMaterial(), bread->toastMat);
    bread->ResetObject();
    EXPECT_EQ(bread->ItemType(), ItemType::PlainBread);
    EXPECT_TRUE(Listed(*items, ItemType::Toast).empty()) << "home as plain bread";
    EXPECT_EQ(r->sharedMaterial(), bread->originalMat);
}

TEST_F(PickablePropsTest, Basketball_ComesBackTheMomentItIsUsedAndRestsWithPhysics) {
    const eng::Vector3 home{2.f, 1.f, 0.f};
    auto* ball = MakeProp<PickableBasketball>("Basketball", ItemType::Basketball, home);
    auto* other = MakeProp<PickableBasketball>("Other", ItemType::Basketball, {4.f, 1.f, 0.f});
    other->gameObject().SetActive(false);
    ball->transform().SetPosition({9.f, 3.f, 9.f});
    EventManager::Interactions::ItemUseEvent.Raise(ItemType::Book, InteractionTarget::None);
    EXPECT_EQ(ball->transform().position(), (eng::Vector3{9.f, 3.f, 9.f})) << "another item's use";
    // The event names a kind and no particular object; the active ball of that kind returns during
    // the raise, without the 15 s wait that follows a drop.
    EventManager::Interactions::ItemUseEvent.Raise(ItemType::Basketball, InteractionTarget::None);
    EXPECT_LT(glm::distance(ball->transform().position(), home), 1e-4f);
    EXPECT_FALSE(ball->rb->isKinematic);
    EXPECT_TRUE(ball->collider->enabled());
}

TEST_F(PickablePropsTest, PaperPlane_GlidesFiveSecondsOrUntilItHitsAndReturns15SecondsLater) {
    struct Case {
        const char* what;
        float hitAfter;  // < 0: nothing is hit
        float returnsAfter;
    };
    // The 15 s wait counts from the end of the glide: 5 + 15 = 20 s with no hit, 1 + 15 = 16 s
    // with a hit at 1 s.
    const Case cases[] = {
        {"hits nothing", -1.f, 5.f + 15.f},
        {"hits a wall after 1 s", 1.f, 1.f + 15.f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // High above everything, so only the scripted hit stops it.
        auto* plane = MakeProp<PaperPlane>("Plane", ItemType::Flyer, {0.f, 500.f, 0.f});
        eng::Transform* hand = MakeHand();
        hand->SetPosition({0.f, 500.f, 0.f});
        tw.Step();
        plane->OnPickUp(*hand);
        tw.Step();
        plane->OnDrop();
        EXPECT_TRUE(plane->IsFlying());
        EXPECT_FALSE(plane->rb->useGravity) << "it glides";
        const float start = eng::Time::time();
        if (c.hitAfter >= 0.f) {
            tw.StepSeconds(c.hitAfter);
            // The hook is called directly with an empty Collision, so the hit comes at a set time
            // and no real wall is needed.
            eng::Behaviour::Hooks::CollisionEnter(*plane, eng::Collision{});
            EXPECT_FALSE(plane->IsFlying());
            EXPECT_TRUE(plane->rb->useGravity) << "it falls after the hit";
        } else {
            // Halfway through the 5 s glide gravity is already on while the plane still counts as
            // flying, so gravity alone does not tell that the glide is over.
            tw.StepSeconds(2.5f);
            EXPECT_TRUE(plane->rb->useGravity) << "gravity from the 21st step";
            EXPECT_TRUE(plane->IsFlying());
        }
        while (plane->isDropped && eng::Time::time() - start < 30.f)
            tw.Step();
        EXPECT_NEAR(eng::Time::time() - start, c.returnsAfter, 0.15f);
        plane->gameObject().SetActive(false);
    }
}

TEST_F(PickablePropsTest, Cookie_LosesAPiecePerBiteAndNothingAfterTheLast) {
    Recorder<SoundEffect, float> sounds;
    sounds.Listen(EventManager::Sounds::PlaySoundOneShotEnum);
    auto* cookie = MakeProp<EdibleCookie>("Cookie", ItemType::Cookie);
    std::vector<eng::SceneObject*> pieces;
    for (int i = 0; i < 3; ++i) {
        pieces.push_back(world().CreateObject("Piece", &cookie->transform()));
        cookie->bitePieces.emplace_back(pieces.back());
    }
    // One bite more than there are pieces: the first three each play a sound and use up a piece,
    // and the fourth changes neither the count nor the sounds.
    for (int i = 0; i < 4; ++i)
        cookie->TakeBite();
    EXPECT_EQ(cookie->bitesTaken(), 3);
    for (auto* p : pieces)
        EXPECT_FALSE(p->activeSelf());
    EXPECT_EQ(sounds.calls.size(), 3u);
    cookie->ResetObject();
    EXPECT_EQ(cookie->bitesTaken(), 0);
    for (auto* p : pieces)
        EXPECT_TRUE(p->activeSelf());
}

TEST_F(PickablePropsTest, DeliveryBox_StaysPutWhileItsDeliveryRuns) {
    auto* box = MakeProp<DeliveryBox>("Box", ItemType::EmptyBox);
    eng::SceneObject* milk = world().CreateObject("Milk", &box->transform());
    milk->SetActive(false);
    box->allItems["Milk"] = milk;
    tw.Step();
    // Caviar has no entry in allItems; the name is passed over and the box still turns into a
    // DeliveryBox.
    box->SetItems({"Milk", "Caviar"});
    EXPECT_TRUE(milk->activeSelf());
    EXPECT_EQ(box->ItemType(), ItemType::DeliveryBox);
    box->transform().SetPosition({5.f, 0.f, 5.f});
    box->ResetObject();
    EXPECT_EQ(box->transform().position(), (eng::Vector3{5.f, 0.f, 5.f})) << "kept while the task runs";
    // Using the box ends the delivery. The same ResetObject call that left the box in place above
    // now empties it and turns it back into EmptyBox, so the order of event and reset matters.
    EventManager::Interactions::ItemUseEvent.Raise(ItemType::DeliveryBox, InteractionTarget::None);
    box->ResetObject();
    EXPECT_EQ(box->ItemType(), ItemType::EmptyBox);
    EXPECT_FALSE(milk->activeSelf()) << "an emptied box comes home empty";
}

}  // namespace
}  // namespace game::test
