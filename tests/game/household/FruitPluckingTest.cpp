/*
 * Plays the fruit-picking round: climb the tree, tap fruits into the held bucket, close the panel
 * to climb down, and unpack the harvest onto the shelf. The fixture replaces the rig's shop panel
 * with a picking panel and keeps the newest one in panelUi. The bucket has to be in the hand
 * before the climb for taps to fill it, and the clock is stepped after each phase because the
 * movements take time. Table tests share one world across their rows, so each row switches off its
 * tree and bucket before the next builds new ones.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/EventData.h"
#include "game//household/FruitBasket.h"
#include "game/household/FruitPlucking.h"
#include "game/household/UI_FruitsPlucking.h"
#include "tests/game/household/DeliveryTestSupport.h"

namespace game::test {
namespace {

// Reuses the delivery rig for its player, shelf and log, but takes over the OpenPanel event, which
// the base constructor has already bound to the shop.
class FruitPluckingTest : public DeliveryTest {
public:
    FruitPluckingTest() {
        // The picking panel's stand-in, built as its template: a counter and a hidden close button.
        EventManager::UI::OpenPanel.DetachOwner(this);
        // Attached after the shop's handler is removed, so a raise yields one panel. Unlike the
        // shop's handler, this one builds its panel whatever kind is asked for.
        EventManager::UI::OpenPanel.Attach(this, [this](UIPanels panel, CanvasType) -> eng::SceneObject* {
            Note(eng::Format("Open {}", eng::EnumName(panel)));
            eng::SceneObject* o = world().CreateObject("Panel", nullptr);
            o->SetActive(false);
            panelUi = o->AddComponent<UI_FruitsPlucking>();
            panelUi->pluckedTxt = world().CreateObject("Text", &o->transform())->AddComponent<eng::Text>();
            eng::SceneObject* close = world().CreateObject("CloseBtn", &o->transform());
            panelUi->closeBtn = close->AddComponent<eng::Button>();
            // Hidden from the start, so a visible close button later proves that the panel itself
            // has shown it.
            close->SetActive(false);
            o->SetActive(true);
            return o;
        });
        EventManager::UI::OnUIClose.Attach(this, [this] { Note("Close"); });
    }
    // OpenPanel needs no line here: it is attached under the same owner, and the base destructor
    // detaches it.
    ~FruitPluckingTest() override { EventManager::UI::OnUIClose.DetachOwner(this); }

    // The two numbers are independent: places limits how many fruits fit, while required is the
    // count at which the bucket turns into its filled kind. With the defaults, 4 and 3, one more
    // fruit fits after it is filled.
    FruitBasket* MakeBucket(int places = 4, int required = 3) {
        auto* b = MakeProp<FruitBasket>("Bucket", ItemType::FruitsBucket, {1.f, 0.2f, 1.f});
        b->gameObject().SetActive(false);
        b->requiredFruits = required;
        for (int i = 0; i < places; ++i)
            b->_fruitPostitions.push_back(Point("Place", *b, {0.f, 0.1f, 0.f}));
        b->gameObject().SetActive(true);
        return b;
    }
    // Builds the tree around an existing bucket, with the fruits in a row 0.2 apart: six of them
    // run from x 0 to 1. The tree becomes active only once its bucket, pose, marker and fruits are
    // in place.
    FruitPlucking* MakeTree(FruitBasket* bucket, int fruits) {
        auto* tree = MakeAppliance<FruitPlucking>("Tree", {0.f, 1.f, 3.f}, InteractionTarget::AppleTree, {});
        tree->hasIdleAction = true;
        tree->isInteractionEndPoint = false;
        tree->_bucket = bucket;
        tree->pluckPos = Point("PluckPose", *tree, {0.f, 1.f, -1.f});
        tree->_particles = Effect("Foot", *tree);
        for (int i = 0; i < fruits; ++i) {
            auto* f = MakeProp("Fruit", ItemType::PluckFruits, {0.2f * static_cast<float>(i), 2.8f, 3.f});
            f->SetKinematic(true);
            auto* p = f->gameObject().AddComponent<PluckableFruit>();
            // The fruit shares the prop's own collider. Its enabled state is how the tests tell a
            // fruit still on the tree from one already taken.
            p->collider = f->collider;
            tree->_fruits.push_back(p);
        }
        tree->gameObject().SetActive(true);
        return tree;
    }
    /// From the same spot every time: the last climb down left the player at the tree's foot.
    void Climb(FruitPlucking& tree) {
        body->transform().SetPosition(eng::Vector3{0.f});
        body->transform().SetEulerAngles(eng::Vector3{0.f});
        // Cleared first, so a panel found after the climb must have been opened by this climb and
        // not by an earlier one.
        panelUi = nullptr;
        AimAt(tree);
        hands->Interaction(true);
        // Long enough for the climb to end and the panel to open; callers read both straight
        // afterwards.
        tw.StepSeconds(2.5f);
    }
    // Calls the click handler directly, without a pointer ray, so the fruit's collider plays no
    // part in whether the tap arrives.
    void Tap(PluckableFruit& fruit) {
        eng::PointerEventData e;
        fruit.OnPointerClick(e);
        tw.Step();
    }
    // Also false when no panel is open, so tests that expect false first assert that panelUi is
    // set.
    bool CloseShown() const { return panelUi && panelUi->closeBtn->gameObject().activeSelf(); }

    eng::Ref<UI_FruitsPlucking> panelUi;
};

TEST_F(FruitPluckingTest, EachTappedFruitGoesIntoTheBucketAndTheRequiredOneFillsIt) {
    struct Case {
        const char* what;
        int places, required, taps;
        int inBucket;
        ItemType kind;
        bool canClose;
    };
    // In the fourth row five taps meet three places: fruits 0 to 2 go in, fruits 3 and 4 stay on
    // the tree, and 6 - 3 = 3 remain available. The last row fills the bucket with a single fruit,
    // yet its label must read 1/3, as the label does not follow the required count.
    const Case cases[] = {
        {"two of three", 4, 3, 2, 2, ItemType::FruitsBucket, false},
        {"the third fills it", 4, 3, 3, 3, ItemType::FilledFruitBucket, true},
        {"a fourth still fits", 4, 3, 4, 4, ItemType::FilledFruitBucket, true},
        {"beyond the bucket's places", 3, 3, 5, 3, ItemType::FilledFruitBucket, true},
        {"one is enough", 4, 1, 1, 1, ItemType::FilledFruitBucket, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FruitBasket* bucket = MakeBucket(c.places, c.required);
        FruitPlucking* tree = MakeTree(bucket, 6);
        Hold(bucket);
        Climb(*tree);
        ASSERT_NE(panelUi, nullptr);
        EXPECT_FALSE(CloseShown());
        for (int i = 0; i < c.taps; ++i)
            Tap(*tree->_fruits[i]);
        // Lets the tapped fruits finish their way into the bucket before parents and counts are
        // read.
        tw.StepSeconds(0.5f);
        EXPECT_EQ(bucket->pluckCount, c.inBucket);
        EXPECT_EQ(static_cast<int>(bucket->apples.size()), c.inBucket);
        EXPECT_EQ(bucket->ItemType(), c.kind);
        EXPECT_EQ(CloseShown(), c.canClose);
        EXPECT_EQ(panelUi->pluckedTxt->text(), eng::Format("{}/3", c.inBucket)) << "always out of three";
        EXPECT_EQ(tree->availableFruits(), 6 - c.inBucket);
        for (int i = 0; i < c.taps; ++i) {
            // Fruits are tapped in index order, so the ones that fitted are exactly those with an
            // index below the expected count.
            const bool in = i < c.inBucket;
            EXPECT_EQ(tree->_fruits[i]->transform().parent(), in ? &bucket->transform() : nullptr) << i;
            EXPECT_EQ(tree->_fruits[i]->collider->enabled(), !in) << "taken fruits cannot be tapped again";
        }
        // The order matters: the panel is closed and the climb down given time to finish while the
        // bucket is still held, and only then is the hand emptied.
        panelUi->ClosePanel();
        tw.StepSeconds(1.5f);
        hands->EmptyHand();
        tree->gameObject().SetActive(false);
        bucket->gameObject().SetActive(false);
    }
}

TEST_F(FruitPluckingTest, ThePanelOffersTheWayDownAtOnceWhenThereIsNothingToFill) {
    struct Case {
        const char* what;
        int held;  // 0 nothing, 1 the bucket, 2 another prop, 3 the bucket already filled
        int fruitsOnTree;
        bool closeAtOnce;
    };
    // The bucket needs three fruits, so the last two rows sit on either side of the limit: two
    // left on the tree can never fill it and the way down is offered at once, while three still
    // can.
    const Case cases[] = {
        {"the empty bucket, a full tree", 1, 5, false},
        {"nothing in the hand", 0, 5, true},
        {"another prop", 2, 5, true},
        {"a filled bucket", 3, 5, true},
        {"two fruits left", 1, 2, true},
        {"three fruits left", 1, 3, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FruitBasket* bucket = MakeBucket();
        FruitPlucking* tree = MakeTree(bucket, c.fruitsOnTree);
        // Switches the kind without a single fruit being tapped in, so this row shows that the
        // filled kind alone is enough to offer the way down.
        if (c.held == 3) bucket->ChangeItemType(ItemType::FilledFruitBucket);
        if (c.held == 1 || c.held == 3) Hold(bucket);
        GenericBasePickable* other =
            c.held == 2 ? MakeProp("Cup", ItemType::EmptyMug, {1.f, 0.3f, 1.f}) : nullptr;
        if (other) Hold(other);
        Climb(*tree);
        ASSERT_NE(panelUi, nullptr);
        EXPECT_EQ(CloseShown(), c.closeAtOnce);
        // Without the bucket a tap only tells the player to find it.
        if (c.held != 1 && c.held != 3) {
            // The tap must leave the bucket untouched even though the tree knows it, because it is
            // not in the hand.
            Tap(*tree->_fruits[0]);
            EXPECT_EQ(bucket->pluckCount, 0);
        }
        panelUi->ClosePanel();
        tw.StepSeconds(1.5f);
        hands->EmptyHand();
        tree->gameObject().SetActive(false);
        bucket->gameObject().SetActive(false);
    }
}

// The climb down gives everything back and reports the harvest, with the bucket still in the hand.
TEST_F(FruitPluckingTest, ClimbingDownReportsTheHarvestAndKeepsTheBucketInTheHand) {
    FruitBasket* bucket = MakeBucket();
    FruitPlucking* tree = MakeTree(bucket, 5);
    Hold(bucket);
    // Taken before the climb and used later for the height only; x and z are compared with the
    // marker at the tree's foot.
    const eng::Vector3 start = body->transform().position();
    // Started before the climb, so the single Close, Unlock and Release expected below are counted
    // over the whole trip up and down.
    StartLog();
    Climb(*tree);
    EXPECT_TRUE(tree->inTree());
    EXPECT_NEAR(glm::distance(body->transform().position(), tree->pluckPos->position()), 0.f, 0.05f);
    for (int i = 0; i < 3; ++i)
        Tap(*tree->_fruits[i]);
    ASSERT_TRUE(CloseShown());
    panelUi->ClosePanel();
    tw.StepSeconds(1.5f);
    EXPECT_FALSE(tree->inTree());
    // Down at the tree's foot, where the climb started.
    const eng::Vector3 foot = tree->_particles->transform().position();
    EXPECT_NEAR(body->transform().position().x, foot.x, 0.05f);
    EXPECT_NEAR(body->transform().position().z, foot.z, 0.05f);
    EXPECT_NEAR(body->transform().position().y, start.y, 0.05f);
    // The bucket is already of the filled kind by now, but a task step for the tree asks for
    // FruitsBucket, as the one in the last test does, so the report has to use that kind.
    EXPECT_EQ(Count("Use FruitsBucket AppleTree"), 1) << "names the bucket's empty kind";
    EXPECT_EQ(Count("Close"), 1);
    EXPECT_EQ(Count("Unlock"), 1);
    EXPECT_EQ(Count("Release"), 1);
    EXPECT_EQ(hands->GetCurrentHeldObj(), static_cast<IPickable*>(bucket));
    EXPECT_EQ(bucket->ItemType(), ItemType::FilledFruitBucket);
    // A second climb in the same task counts from 0 while the bucket keeps its fruits.
    panelUi = nullptr;
    // The label counts the fruits of one climb, while pluckCount belongs to the bucket and stays
    // at 3. The close button shows at once: the bucket is already filled, and only two of the five
    // fruits are left.
    Climb(*tree);
    ASSERT_NE(panelUi, nullptr);
    EXPECT_EQ(panelUi->pluckedTxt->text(), "0/3");
    EXPECT_TRUE(CloseShown());
    EXPECT_EQ(bucket->pluckCount, 3);
}

TEST_F(FruitPluckingTest, TheFilledBucketUnpacksOntoTheShelfAndANewAppleTaskPutsTheFruitsBack) {
    FruitBasket* bucket = MakeBucket();
    FruitPlucking* tree = MakeTree(bucket, 5);
    InteractableShoppingShelf* shelf = MakeShelf();
    Hold(bucket);
    Climb(*tree);
    for (int i = 0; i < 3; ++i)
        Tap(*tree->_fruits[i]);
    panelUi->ClosePanel();
    tw.StepSeconds(1.5f);
    AimAt(*shelf);
    // Started after the harvest, so the timeline's zero is the moment the shelf is used.
    StartLog();
    hands->Interaction(true);
    tw.StepSeconds(1.f);
    // One swoosh per fruit, 0.1 seconds apart. The hand is emptied and the player unlocked only at
    // 0.7, after the last fruit has left.
    ExpectTimeline({{0.f, "Lock"},
                    {0.f, "Haptic Success"},
                    {0.f, "Use FilledFruitBucket DeliveryShelf"},
                    {0.4f, "Sound Swoosh"},
                    {0.5f, "Sound Swoosh"},
                    {0.6f, "Sound Swoosh"},
                    {0.7f, "EmptyHand"},
                    {0.7f, "Unlock"}});
    // The shelf starts empty with eight points, so the three fruits take points 0 to 2 in order.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(tree->_fruits[i]->transform().parent(), shelf->points[i].Get()) << i;
    // Allows ample time for the bucket's return, after which it must be as good as new: the empty
    // kind and a count of 0.
    tw.StepSeconds(60.f);
    EXPECT_TRUE(bucket->gameObject().activeSelf()) << "home again";
    EXPECT_EQ(bucket->ItemType(), ItemType::FruitsBucket);
    EXPECT_EQ(bucket->pluckCount, 0);
    // A new task for the tree takes the fruits off the shelf, leaves them without a parent and
    // makes them tappable again: the two never picked plus the three returned give 5.
    EventManager::Tasks::OnTaskActivated.Raise(
        TaskOf({{ItemType::FruitsBucket, InteractionTarget::AppleTree}}));
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(tree->_fruits[i]->transform().parent(), nullptr) << i;
        EXPECT_TRUE(tree->_fruits[i]->collider->enabled()) << i;
    }
    EXPECT_EQ(tree->availableFruits(), 5);
}

}  // namespace
}  // namespace game::test
