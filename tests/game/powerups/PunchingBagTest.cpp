/*
 * Plays the punching bag power-up through the shared bedroom fixture, from the grant to the
 * station's return. Raising the start event walks the player over, turns the view and opens the
 * panel; clicks on that panel then drive the punches and the stop. The clock moves only when a
 * test steps it, so each check sits just before or just after the moment something is due. Thumps
 * are counted from the sound event, which shows when a punch lands.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioClip.h"
#include "tests/game/powerups/BedroomPowerupsTestSupport.h"

namespace game::test {
namespace {

class PunchingBagTest : public BedroomPowerupsTest {
public:
    PunchingBagTest() {
        // Two named clips of its own let the handler below tell a thump from other sounds; it also
        // wants full volume.
        bag->clips = {eng::AudioClip::Create("thump1", 10, 1, 44100),
                      eng::AudioClip::Create("thump2", 10, 1, 44100)};
        EventManager::Sounds::PlaySoundOneShotClip.Attach(
            this, [this](std::shared_ptr<eng::AudioClip> c, float v) {
                if (c && (c == bag->clips[0] || c == bag->clips[1]) && v == 1.f) ++thumps;
            });
    }
    // The handler captures this object, so it must be gone before the fixture is.
    ~PunchingBagTest() override { EventManager::Sounds::PlaySoundOneShotClip.DetachOwner(this); }

    /// Granted, walked in and turned: the panel is open.
    void StartAndArrive() {
        EventManager::Powerups::OnPowerupStart.Raise(PowerupType::PunchingBag);
        tw.StepSeconds(1.3f);
        ASSERT_NE(punchPanel, nullptr);
    }
    bool PlayerHeld() const { return !body->inputAllowed && !look->inputAllowed; }

    int thumps = 0;
};

TEST_F(PunchingBagTest, Start_WalksThePlayerToTheBagAndOpensThePanelOnceTheViewIsOnIt) {
    EventManager::Powerups::OnPowerupStart.Raise(PowerupType::PunchingBag);
    EXPECT_FALSE(bagStation->CanInteract());
    EXPECT_TRUE(PlayerHeld());
    EXPECT_TRUE(eng::WaypointIndicator::allHidden());
    tw.StepSeconds(0.2f);
    const eng::Vector3 at = handler->transform().position();
    // The walk is over within 0.2 s, well ahead of the turn.
    EXPECT_NEAR(at.x, -1.2f, 1e-3f);
    EXPECT_NEAR(at.z, 0.f, 1e-3f);
    // The pitch turn takes a second: no panel until the view is there.
    EXPECT_EQ(panelsOpened, 0);
    tw.StepSeconds(1.1f);
    EXPECT_EQ(panelsOpened, 1);
    EXPECT_EQ(Sent("Gameplay:Minigame:Punching:Start"), 1);
    // The body now faces the bag, which is to the player's west.
    const eng::Vector3 forward = body->transform().forward();
    // Below -0.99 means within about eight degrees of due west.
    EXPECT_LT(forward.x, -0.99f);
}

TEST_F(PunchingBagTest, Punches_OnePerCooldownAndAStopWithinTheWindupStillLands) {
    StartAndArrive();
    // Presses 0.6 s apart: the second falls in the first's 1.08 s cooldown.
    for (int press = 0; press < 3; ++press) {
        Click(punchPanel->punchBtn);
        tw.StepSeconds(0.6f);
    }
    // The third press came at 1.2 s, past the first's cooldown, so three presses give two thumps.
    tw.StepSeconds(0.5f);
    EXPECT_EQ(thumps, 2);
    EXPECT_TRUE(PlayerHeld());

    // 2.3 s after the third press its cooldown is over, so the next press starts a new punch.
    tw.StepSeconds(1.2f);
    Click(punchPanel->punchBtn);
    tw.StepSeconds(0.1f);
    Click(punchPanel->_stopGameplayButton);
    EXPECT_FALSE(PlayerHeld());
    EXPECT_EQ(Sent("Gameplay:Minigame:Punching:Complete"), 1);
    // Read after the stop but before the blow lands, so a gain in speed can only come from the
    // punch still winding up.
    const float before = glm::length(bagBody->velocity());
    tw.StepSeconds(0.4f);
    EXPECT_EQ(thumps, 3);
    EXPECT_GT(glm::length(bagBody->velocity()), before);
}

TEST_F(PunchingBagTest, Stop_GivesThePlayerBackAndTheStationReturnsTenSecondsLater) {
    StartAndArrive();
    Click(punchPanel->_stopGameplayButton);
    tw.Step();
    EXPECT_TRUE(body->inputAllowed);
    EXPECT_TRUE(look->inputAllowed);
    EXPECT_FALSE(eng::WaypointIndicator::allHidden());
    // 9.8 s is just short of the ten; the 0.3 s after it carries the clock past them.
    tw.StepSeconds(9.8f);
    EXPECT_FALSE(bagStation->CanInteract());
    tw.StepSeconds(0.3f);
    EXPECT_TRUE(bagStation->CanInteract());
    EXPECT_TRUE(boardStation->CanInteract());
}

}  // namespace
}  // namespace game::test
