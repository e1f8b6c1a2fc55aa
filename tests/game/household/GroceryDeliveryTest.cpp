/*
 * Plays the grocery errand through its real objects: a tap on the phone opens the shop, completing
 * an order arms the delivery zone, walking in brings the drone with the box, and the held box used
 * on the shelf unpacks itself. The steps depend on each other in that order, since the zone reacts
 * to an entry only while an order has armed it. The support class supplies the clock, the hand and
 * the log of timed moments that the tests compare. The cases cover the reports, the timing, the
 * disabled phone, the choice of groceries and the box's return.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/time/Time.h"
#include "game/household/FruitBasket.h"
#include "tests/game/household/DeliveryTestSupport.h"

namespace game::test {
namespace {

class GroceryDeliveryTest : public DeliveryTest {
public:
    /// The whole chain up to the box hanging under the departed drone: tap, three picks, the walk in.
    void OrderAndFetch(InteractablePhone& phone, InteractableDeliveryZone& zone) {
        // The order has to come before the walk in, because an entry into a zone that is not armed
        // starts no delivery.
        TapPhone(phone);
        Order({0, 1, 2});
        Enter(zone);
        // Seven seconds outlast the delivery, whose report and release are expected 6.35 s after
        // the walk in.
        tw.StepSeconds(7.f);
    }
    std::vector<std::string> Uses() const {
        std::vector<std::string> out;
        // Searching backwards from position 0 can only match at the very start, so this keeps
        // moments that begin with "Use " and drops one that merely contains it.
        for (const Moment& m : log)
            if (m.what.rfind("Use ", 0) == 0) out.push_back(m.what);
        return out;
    }
};

TEST_F(GroceryDeliveryTest, TheChainReportsShopOrderDroneAndUnpackingInThatOrder) {
    DeliveryBox* box = MakeBox();
    InteractableDeliveryZone* zone = MakeZone(box);
    InteractablePhone* phone = MakePhone(box, zone);
    InteractableShoppingShelf* shelf = MakeShelf();
    // The log starts before the tap so that the phone's own report is the first one in it.
    StartLog();
    OrderAndFetch(*phone, *zone);
    EXPECT_EQ(box->ItemType(), ItemType::DeliveryBox);
    EXPECT_FALSE(zone->drone->gameObject().activeSelf()) << "gone after the report";
    EXPECT_EQ(box->transform().parent(), nullptr) << "left hanging where the drone brought it";
    Hold(box);
    AimAt(*shelf);
    hands->Interaction(true);
    // One second is enough for three groceries: the jumps start at 0.4, 0.5 and 0.6 s, and the box
    // leaves the hand at 0.7 s.
    tw.StepSeconds(1.f);
    EXPECT_EQ(Uses(), (std::vector<std::string>{"Use MobileShop MobileShop", "Use PurchaseItems MobileShop",
                                                "Use None DeliveryZone", "Use DeliveryBox DeliveryShelf"}));
    EXPECT_EQ(hands->GetCurrentHeldObj(), nullptr);
    EXPECT_FALSE(box->gameObject().activeSelf());
    EXPECT_FALSE(phone->_particle->activeSelf());
}

// The delivery timeline from the walk-in: the turn, the drone's approach and its departure; the
// player cannot walk off before the report.
TEST_F(GroceryDeliveryTest, TheDroneDeliversOnceAndReleasesThePlayerWithTheReport) {
    DeliveryBox* box = MakeBox();
    InteractableDeliveryZone* zone = MakeZone(box);
    InteractablePhone* phone = MakePhone(box, zone);
    TapPhone(*phone);
    Order({0, 1, 2});
    // Nothing after this means much without an armed zone, so a failed order ends the test here.
    ASSERT_TRUE(zone->armed());
    EXPECT_EQ(box->transform().parent(), zone->drone.Get()) << "rides with the hidden drone";
    // A prop or a character walking through calls nothing.
    eng::Collider* thrown = MakeProp("Ball", ItemType::Basketball, {2.f, 0.5f, 2.f})->collider.Get();
    ASSERT_NE(thrown, nullptr);
    zone->OnTriggerEnter(*thrown);
    EXPECT_TRUE(zone->armed());
    // Started after the order, so the times in the timeline count from the walk in and the shop's
    // reports stay out of it.
    StartLog();
    Enter(*zone);
    EXPECT_FALSE(zone->armed()) << "disarmed at the first entry";
    // This second entry falls inside the running delivery. The timeline below still lists a single
    // Hold and a single report.
    Enter(*zone);
    tw.StepSeconds(7.f);
    ExpectTimeline(
        {{0.f, "Hold"}, {6.35f, "Haptic Success"}, {6.35f, "Use None DeliveryZone"}, {6.35f, "Release"}});
    // DeltaAngle compares across the wrap at 360 degrees, so a yaw read as -180 also counts as
    // 180.
    EXPECT_NEAR(eng::Mathf::DeltaAngle(body->transform().eulerAngles().y, 180.f), 0.f, 1.f);
    EXPECT_NEAR(eng::Mathf::DeltaAngle(camera->transform().localEulerAngles().x, 30.f), 0.f, 1.f)
        << "pitched down at the box";
}

TEST_F(GroceryDeliveryTest, ADisabledPhoneOnlyFlipsItsLockScreenUntilATaskNeedsItAgain) {
    DeliveryBox* box = MakeBox();
    InteractableDeliveryZone* zone = MakeZone(box);
    InteractablePhone* phone = MakePhone(box, zone);
    TapPhone(*phone);
    Order({0, 1, 2});
    EXPECT_FALSE(phone->isEnabled);
    StartLog();
    // The order leaves the lock screen hidden, so the three taps show it, hide it and show it
    // again. Being an odd number, they leave it showing when the next task arrives.
    for (bool on : {true, false, true}) {
        TapPhone(*phone);
        EXPECT_EQ(phone->_lockScreen->activeSelf(), on);
    }
    EXPECT_TRUE(Uses().empty());
    EXPECT_EQ(Count("Open UI_MobilePhone"), 0);
    // A second grocery task in the same scene gets its order through.
    EventManager::Tasks::OnTaskActivated.Raise(
        TaskOf({{ItemType::MobileShop, InteractionTarget::MobileShop},
                {ItemType::PurchaseItems, InteractionTarget::MobileShop}}));
    // Checked without stepping the clock: raising the task event has to enable the phone within
    // the call itself.
    EXPECT_TRUE(phone->isEnabled);
    TapPhone(*phone);
    Order({3, 2, 1});
    // The log has run since before the three idle taps, so exactly two entries also proves that
    // those taps reported nothing.
    EXPECT_EQ(Uses(),
              (std::vector<std::string>{"Use MobileShop MobileShop", "Use PurchaseItems MobileShop"}));
    EXPECT_TRUE(zone->armed());
}

TEST_F(GroceryDeliveryTest, TheShopTakesEachGroceryOnceAndHandsOverEveryTappedOne) {
    DeliveryBox* box = MakeBox();
    InteractableDeliveryZone* zone = MakeZone(box);
    InteractablePhone* phone = MakePhone(box, zone);
    TapPhone(*phone);
    ASSERT_NE(shop, nullptr);
    // The reference turns false once the shop is gone, which the raw pointer could not tell.
    eng::Ref<UI_MobileShop> open(shop);
    shop->Select(1);
    shop->Select(1);   // chosen already
    shop->Complete();  // too early
    EXPECT_EQ(shop->purchasedCount(), 1);
    EXPECT_TRUE(open);
    shop->Select(0);
    shop->Select(3);
    // Three different groceries, 1, 0 and 3, are chosen by now, and that is what brings up the
    // button.
    EXPECT_TRUE(shop->completeBtn->gameObject().activeSelf());
    shop->Select(2);  // a fourth is taken too
    EXPECT_EQ(shop->purchasedCount(), 4);
    shop->Complete();
    tw.Step();
    EXPECT_FALSE(open) << "the shop closes with the order";
    // All four indexes were picked, so no entry of the box may be left inactive.
    for (const auto& [name, item] : box->allItems)
        EXPECT_TRUE(item->activeSelf()) << name;
}

// Each content jumps onto its slot 0.1 s after the one before it; the container leaves the hand when
// the last jump starts plus 0.1 s, while the later ones are still in the air.
TEST_F(GroceryDeliveryTest, UnpackingStartsAJumpEveryTenthOfASecondAndEndsWithTheContainer) {
    // One order and the layout it must give. Picks {3, 0, 1} are Bread, Apple, Milk, yet the slots
    // read Apple, Bread, Milk.
    struct Case {
        const char* what;
        std::vector<size_t> picks;         // of Apple, Milk, Eggs, Bread
        std::vector<std::string> onSlots;  // in slot order: the box's own order, not the picking order
    };
    const Case cases[] = {
        {"three groceries", {3, 0, 1}, {"Apple", "Bread", "Milk"}},
        {"three others", {2, 1, 3}, {"Bread", "Eggs", "Milk"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DeliveryBox* box = MakeBox();
        InteractableDeliveryZone* zone = MakeZone(box);
        InteractablePhone* phone = MakePhone(box, zone);
        InteractableShoppingShelf* shelf = MakeShelf();
        TapPhone(*phone);
        Order(c.picks);
        Enter(*zone);
        tw.StepSeconds(7.f);
        Hold(box);
        AimAt(*shelf);
        StartLog();
        hands->Interaction(true);
        // The last of three jumps starts at 0.6 s, so 1.2 s also gives it time to land before the
        // positions are checked.
        tw.StepSeconds(1.2f);
        const size_t n = c.onSlots.size();
        std::vector<Moment> expected = {
            {0.f, "Lock"}, {0.f, "Haptic Success"}, {0.f, "Use DeliveryBox DeliveryShelf"}};
        for (size_t i = 0; i < n; ++i)
            expected.push_back({0.4f + 0.1f * static_cast<float>(i), "Sound Swoosh"});
        // With three groceries the hand is emptied and unlocked at 0.7 s, one interval after the
        // last Swoosh.
        expected.push_back({0.4f + 0.1f * static_cast<float>(n), "EmptyHand"});
        expected.push_back({0.4f + 0.1f * static_cast<float>(n), "Unlock"});
        ExpectTimeline(expected);
        for (size_t i = 0; i < n; ++i) {
            eng::Transform* slot = shelf->points[i].Get();
            ASSERT_EQ(slot->childCount(), 1) << "slot " << i;
            EXPECT_EQ(slot->GetChild(0)->gameObject().name, c.onSlots[i]);
            EXPECT_NEAR(glm::distance(slot->GetChild(0)->position(), slot->position()), 0.f, 0.01f);
            EXPECT_FALSE(slot->GetChild(0)->gameObject().GetComponent<eng::Rigidbody>()->isKinematic)
                << "landed with physics";
        }
        EXPECT_EQ(shelf->points[n]->childCount(), 0) << "what was not ordered takes no slot";
        // A minute later the box is home and empty, its groceries back inside.
        tw.StepSeconds(61.f);
        EXPECT_TRUE(box->gameObject().activeSelf());
        EXPECT_EQ(box->ItemType(), ItemType::EmptyBox);
        for (const auto& [name, item] : box->allItems) {
            EXPECT_FALSE(item->activeSelf()) << name;
            EXPECT_EQ(item->transform().parent(), &box->transform()) << name;
        }
        // Each case builds its own set of objects, so the old set is switched off to keep it from
        // being aimed at or reacting in the next case.
        for (auto* o : {&box->gameObject(), &zone->gameObject(), &phone->gameObject(), &shelf->gameObject()})
            o->SetActive(false);
    }
}

}  // namespace
}  // namespace game::test
