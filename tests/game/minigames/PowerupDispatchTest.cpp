/*
 * Checks that powerup start and end events reach active handlers and that a handler reacts to its
 * own key. FakePowerup attaches itself when enabled and detaches when disabled, so switching its
 * scene object on or off is what changes the subscription. The tests raise the shared events and
 * read the handler's counters. The last test covers the text and number forms of the keys.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/SceneObject.h"
#include "game/minigames/IPowerup.h"
#include "game/minigames/PowerupDispatch.h"
#include "tests/game/framework/FrameworkTestSupport.h"

namespace game::test {
namespace {

/// A handler that counts its own starts and stops, attached while it is active.
class FakePowerup : public eng::Behaviour, public IPowerup {
public:
    PowerupType powerupType = PowerupType::None;
    int starts = 0, stops = 0;
    void StartPowerup(PowerupType type) override {
        // The key is compared when an event arrives, not when attaching, so Handler may set it
        // after adding the component.
        if (type == powerupType) ++starts;
    }
    void StopPowerup(PowerupType type) override {
        if (type == powerupType) ++stops;
    }

protected:
    void OnEnable() override { AttachPowerup(this, true); }
    void OnDisable() override { DetachPowerup(this, true); }
};

class PowerupDispatchTest : public FrameworkTest {
public:
    FakePowerup* Handler(PowerupType type, bool active = true) {
        eng::SceneObject* o = tw.world().CreateObject(ToString(type));
        // Activity is set before the component is added, so a handler made inactive does not
        // attach even for a moment.
        o->SetActive(active);
        auto* h = o->AddComponent<FakePowerup>();
        h->powerupType = type;
        return h;
    }
};

TEST_F(PowerupDispatchTest, Powerups_OnlyActiveHandlersOfTheRaisedKeyStart) {
    FakePowerup* sprint = Handler(PowerupType::Sprint);
    FakePowerup* whack = Handler(PowerupType::WhackAToy);
    FakePowerup* sleeping = Handler(PowerupType::Sprint, false);
    struct Case {
        PowerupType raised;
        int sprintStarts, whackStarts;
    };
    // Counts add up over the rows: two Sprint raises give 2, three unrelated keys leave it there,
    // and WhackAToy then moves only the other counter to 1.
    for (Case c : {Case{PowerupType::Sprint, 1, 0}, Case{PowerupType::Sprint, 2, 0},
                   Case{PowerupType::None, 2, 0}, Case{PowerupType::PizzaDelivery, 2, 0},
                   Case{PowerupType::Pet, 2, 0}, Case{PowerupType::WhackAToy, 2, 1}}) {
        EventManager::Powerups::OnPowerupStart.Raise(c.raised);
        EXPECT_EQ(sprint->starts, c.sprintStarts) << ToString(c.raised);
        EXPECT_EQ(whack->starts, c.whackStarts) << ToString(c.raised);
    }
    EXPECT_EQ(sleeping->starts, 0);
    EventManager::Powerups::OnPowerupEnd.Raise(PowerupType::Sprint);
    EXPECT_EQ(sprint->stops, 1);
    EXPECT_EQ(sleeping->stops, 0);
}

TEST_F(PowerupDispatchTest, Powerups_HandlerStopsHearingWhenDeactivatedAndOnceWhenBack) {
    FakePowerup* sprint = Handler(PowerupType::Sprint);
    sprint->gameObject().SetActive(false);
    EventManager::Powerups::OnPowerupStart.Raise(PowerupType::Sprint);
    EXPECT_EQ(sprint->starts, 0);
    sprint->gameObject().SetActive(true);
    EventManager::Powerups::OnPowerupStart.Raise(PowerupType::Sprint);
    // Exactly 1 shows two things: the start missed while inactive is not replayed, and enabling
    // again does not leave a second subscription, which would count 2.
    EXPECT_EQ(sprint->starts, 1);
}

TEST_F(PowerupDispatchTest, Powerups_PlacementIsBuiltFromTheKeysName) {
    // The enum name becomes part of the placement text, spelling included, so renaming a key
    // changes its placement.
    EXPECT_EQ(PowerupPlacement(PowerupType::Sprint), "Powerup_Sprint");
    EXPECT_EQ(PowerupPlacement(PowerupType::BaloonShooter), "Powerup_BaloonShooter");
    EXPECT_EQ(PowerupPlacement(PowerupType::GarbageToss), "Powerup_GarbageToss");
    // Pins the numeric value: a key inserted ahead of this one would shift it and fail here.
    EXPECT_EQ(static_cast<int>(PowerupType::GarbageToss), 25);
}

}  // namespace
}  // namespace game::test
