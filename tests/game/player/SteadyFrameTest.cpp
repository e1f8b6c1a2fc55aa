#include <gtest/gtest.h>

#include "engine/core/ObjectFinder.h"
#include "tests/game/player/PlayerTestSupport.h"

namespace game::test {
namespace {

// A search of the world costs as much as the world is big, so frames of plain play must not make any:
// standing still, and walking through the house with the physics and the HUD live.
TEST_F(PlayerLevelTest, FramesOfPlaySearchTheWorldNoTimes) {
    ASSERT_NE(LoadLevel<MovementController>(), nullptr);
    tw.Step(30);
    uint64_t before = eng::ObjectFinder::typeScans();
    tw.Step(30);
    EXPECT_EQ(eng::ObjectFinder::typeScans() - before, 0u) << "standing";

    eng::ScenarioScript script;
    std::string error;
    ASSERT_TRUE(script.LoadText("teleport -2 0 4\naxis 0 1 1.0\nwait 1.0\n", "walk", error)) << error;
    before = eng::ObjectFinder::typeScans();
    RunFrames(script, 120);
    EXPECT_EQ(eng::ObjectFinder::typeScans() - before, 0u) << "walking";
}

}  // namespace
}  // namespace game::test
