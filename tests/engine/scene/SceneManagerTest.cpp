/*
 * Drives scene changes by build index, both immediate and spread over frames, and checks that an
 * unknown index is logged without disturbing the scene in use. Each test makes its own world and
 * steps its frames by hand.
 */
#include <gtest/gtest.h>

#include "engine/scene/AssetPaths.h"
#include "engine/scene/BuildSettings.h"
#include "engine/scene/SceneManager.h"
#include "tests/support/TestWorld.h"

namespace eng::test {
namespace {

TEST(SceneManagerTest, LoadSceneAsync_ProgressesOverFramesThenActivatesAndLogs) {
    TestWorld tw;
    ASSERT_TRUE(tw.LoadScene(0));
    auto op = SceneManager::LoadSceneAsync(1);
    EXPECT_FALSE(op->isDone());
    // This must be set before the first step, or the load could activate during the five frames
    // below.
    op->allowSceneActivation = false;
    tw.Step(5);
    EXPECT_FLOAT_EQ(op->progress(), 0.9f) << "holds at 0.9 until activation is allowed";
    EXPECT_EQ(SceneManager::GetActiveScene().buildIndex, 0);
    op->allowSceneActivation = true;
    tw.Step();
    EXPECT_TRUE(op->isDone());
    EXPECT_EQ(SceneManager::GetActiveScene().buildIndex, 1);
    EXPECT_TRUE(tw.log().Saw("scene: 1 UI_Splash"));
}

TEST(SceneManagerTest, LoadSceneAsync_UnknownIndexIsAnErrorNotACrash) {
    TestWorld tw;
    auto op = SceneManager::LoadSceneAsync(42);
    // The caller gets a finished operation, not null, so code that waits for isDone does not hang.
    EXPECT_TRUE(op->isDone());
    EXPECT_TRUE(tw.log().Saw("Scene 42 is not in the build settings"));
}

TEST(SceneManagerTest, LoadScene_UnknownIndexIsAnErrorAndTheSceneStays) {
    TestWorld tw;
    ASSERT_TRUE(tw.LoadScene(0));
    Ref<SceneObject> ofTheScene(tw.world().CreateObject("OfTheScene"));
    SceneManager::LoadScene(42);
    // Stepping gives a deferred scene change the chance to happen, so the checks below would catch
    // it.
    tw.Step(2);
    EXPECT_TRUE(tw.log().Saw("Scene 42 is not in the build settings"));
    EXPECT_EQ(SceneManager::GetActiveScene().buildIndex, 0);
    EXPECT_TRUE(ofTheScene);
}

}  // namespace
}  // namespace eng::test
