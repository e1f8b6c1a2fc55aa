/*
 * These tests run the player's hands inside a loaded level instead of a rig built by hand. The
 * first checks which scene objects the hands refer to once the level is up. The second plays a
 * text scenario and feeds each log line back to the script, so the script can react to what the
 * game reports. Its final status is checked first, then the scene itself.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "app/setup/ProgressScenarioCommands.h"
#include "engine/backend/ScenarioScript.h"
#include "engine/core/Event.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "game/framework/PlayerReferenceManager.h"
#include "game/player/PlayerInteractionHandler.h"
#include "game/screens/UI_HUD.h"
#include "tests/game/player/PlayerTestSupport.h"

namespace game::test {
namespace {

class HandsSceneTest : public PlayerLevelTest {
public:
    PlayerInteractionHandler* Load() { return LoadLevel<PlayerInteractionHandler>(); }
};

TEST_F(HandsSceneTest, Level_WiresTheHandsToTheSceneHudAndThePlayerReferences) {
    PlayerInteractionHandler* loaded = Load();
    ASSERT_NE(loaded, nullptr);
    PlayerInteractionHandler& h = *loaded;
    EXPECT_EQ(tw.log().ErrorCount(), 0);
    auto* refs = h.gameObject().GetComponent<PlayerReferenceManager>();
    ASSERT_NE(refs, nullptr);
    EXPECT_EQ(refs->playerInteractionHandler.Get(), &h);
    EXPECT_EQ(h.camera.Get(), eng::Camera::main());
    EXPECT_TRUE(h.bothHands && h.hand && h.handPropHolder);
    ASSERT_NE(tw.Find("ScreenSpaceCanvas/SafeArea/HUD"), nullptr);
    EXPECT_EQ(h.uiHUD.Get(), tw.Find("ScreenSpaceCanvas/SafeArea/HUD")->GetComponent<UI_HUD>())
        << "found in the scene when the template leaves it unset";
}

TEST_F(HandsSceneTest, Scenario_CarriesTheMugToTheTableAndUsesItThere) {
    std::ifstream file(std::string(HOMEDAY_ASSETS_DIR) + "/../tests/scenarios/mug_to_table.txt");
    ASSERT_TRUE(file) << "scenario file";
    std::stringstream text;
    text << file.rdbuf();
    eng::ScenarioScript script;
    std::string error;
    ASSERT_TRUE(script.LoadText(text.str(), "mug_to_table", error)) << error;
    // Raises are logged before the scene loads, so the script's sink sees them from the start. The
    // switch is static and is turned back off below.
    eng::EventBase::SetLogRaises(true);
    int sink = eng::Log::AddSink([&](eng::LogLevel, const std::string& line) { script.OnLogLine(line); });
    app::SeedReturningPlayer();
    ASSERT_TRUE(tw.LoadScene(3));
    // The budget is 60 * 40 = 2400 frames. A script that has not quit by then fails the status
    // check.
    RunFrames(script, 60 * 40);
    // The sink holds a reference to the local script, so it has to go before the script does.
    eng::Log::RemoveSink(sink);
    eng::EventBase::SetLogRaises(false);
    EXPECT_EQ(script.status(), eng::ScenarioScript::Status::Quit) << script.failure();

    auto* hands = tw.world().FindObjectOfType<PlayerInteractionHandler>();
    ASSERT_NE(hands, nullptr);
    EXPECT_TRUE(hands->CanPickUp());
    EXPECT_NE(tw.Find("DemoProps/Table/MugPlace/Mug"), nullptr) << "set down on the table";
}

}  // namespace
}  // namespace game::test
