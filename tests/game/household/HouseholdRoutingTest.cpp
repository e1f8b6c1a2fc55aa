/*
 * Checks how the hand chooses between an object's two reactions and whether it keeps the held item
 * afterwards. Each case places a fresh probe in front of the player, optionally puts an item in
 * the hand, and interacts once. The probe records the reaction that ran, and the hand is then
 * asked what it still holds.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/household/HouseholdInteractable.h"
#include "game/household/HouseholdTypes.h"
#include "tests/game/player/PlayerInteractionTestSupport.h"

namespace game::test {
namespace {

/// A household object that only notes which of its reactions the hand reached.
class RoutingProbe : public HouseholdInteractable {
public:
    std::string ran = "none";
    void InteractionAction(IPickable* /*pickable*/) override { ran = "action"; }
    void IdleInteraction(IPickable* /*pickable*/) override { ran = "idle"; }
};

class HouseholdRoutingTest : public HandsTest {
public:
    HouseholdRoutingTest() { RegisterHouseholdTypes(); }
};

TEST_F(HouseholdRoutingTest, TheHeldItemReachesOneReactionAndTheEndPointDecidesWhatTheHandKeeps) {
    enum class Held { None, Accepted, Other };
    struct Case {
        Held held;
        bool idle;
        bool endPoint;
        const char* ran;
        bool handKeeps;
    };
    // An accepted item takes the action even where an idle action exists. The end point matters
    // only for that accepted item: true empties the hand, false leaves the item in it.
    const Case cases[] = {
        {Held::None, false, true, "none", false},
        {Held::None, true, true, "idle", false},
        {Held::Accepted, false, true, "action", false},
        {Held::Accepted, true, true, "action", false},
        {Held::Accepted, false, false, "action", true},
        {Held::Other, false, true, "none", true},
        // An empty-hand action that meets an item it does not accept took nothing: the hand keeps it,
        // end point or not, so the item is never orphaned.
        {Held::Other, true, true, "idle", true},
        {Held::Other, true, false, "idle", true},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "case " << n);
        eng::SceneObject* o = Placed("Probe" + std::to_string(n), {0.f, 1.6f, 2.f});
        auto* probe = o->AddComponent<RoutingProbe>();
        probe->requiredItems = {ItemType::Shoes};
        probe->hasIdleAction = c.idle;
        probe->isInteractionEndPoint = c.endPoint;
        o->SetActive(true);
        GenericBasePickable* item = nullptr;
        if (c.held != Held::None) {
            // The probe requires Shoes, so Blocks stand for an item it does not accept.
            item = MakeProp<GenericBasePickable>(
                "Item" + std::to_string(n), c.held == Held::Accepted ? ItemType::Shoes : ItemType::Blocks,
                {4.f, 0.5f, -4.f});
            Hold(item);
        }
        AimAt(*probe);
        hands->Interaction(true);
        tw.Step();
        EXPECT_EQ(probe->ran, c.ran);
        // With an empty hand there is nothing to keep, so those rows check only the reaction.
        if (item) {
            EXPECT_EQ(hands->GetCurrentHeldObj() == static_cast<IPickable*>(item), c.handKeeps);
            // The hand is emptied and the item and probe are switched off, so the next case starts
            // with nothing held and a clear line of aim.
            hands->EmptyHand();
            item->gameObject().SetActive(false);
        }
        o->SetActive(false);
        ++n;
    }
}

}  // namespace
}  // namespace game::test
