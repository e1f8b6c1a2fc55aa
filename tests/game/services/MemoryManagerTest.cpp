/*
 * Checks the scene component that switches listed objects and outlines off when memory is short.
 * The fixture answers the shared low-memory question from its own `lowMemory` flag, and Make
 * builds a manager with one object and one outline to act on. A test then sets the flag before the
 * start-up check or raises a device warning, and looks at what was switched off.
 */
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/platform/Device.h"
#include "engine/render/RenderTypes.h"
#include "game/framework/FrameworkTypes.h"
#include "game/framework/LowMemoryState.h"
#include "game/framework/OutlineSpecific.h"
#include "game/framework/UserPrefs.h"
#include "game/framework/VibrationManager.h"
#include "game/services/MemoryManager.h"
#include "game/services/ServicesTypes.h"
#include "tests/support/TestWorld.h"

namespace game::test {
namespace {

class MemoryManagerTest : public ::testing::Test {
public:
    MemoryManagerTest() {
        eng::RegisterRenderTypes();
        RegisterFrameworkTypes();
        RegisterServicesTypes();
        saved = LowMemoryState::isLowMemory;
        // The lambda holds this fixture's address, so the destructor has to put the saved function
        // back; left in place, it would read a fixture that no longer exists.
        LowMemoryState::isLowMemory = [this] { return lowMemory; };
        VibrationManager::lowMemoryOff = false;
    }
    ~MemoryManagerTest() override {
        LowMemoryState::isLowMemory = saved;
        VibrationManager::lowMemoryOff = false;
    }

    // Each call points `prop` and `outline` at the new objects. A test that needs two managers
    // must copy the first pair before calling again.
    MemoryManager& Make(bool gameplay) {
        prop = tw.world().CreateObject("Prop");
        outline = tw.world().CreateObject("Outlined")->AddComponent<OutlineSpecific>();
        auto* mm = tw.world().CreateObject("Memory")->AddComponent<MemoryManager>();
        mm->isGameplayScene = gameplay;
        mm->objsToDisable.emplace_back(prop);
        mm->outlinesToDisable.emplace_back(outline);
        return *mm;
    }

    bool lowMemory = false;
    std::function<bool()> saved;
    eng::SceneObject* prop = nullptr;
    OutlineSpecific* outline = nullptr;
    eng::test::TestWorld tw;
};

TEST_F(MemoryManagerTest, LowMemoryDeviceSwitchesTheListedThingsOffTwoSecondsIn) {
    lowMemory = true;
    Make(true);
    // 1.9 s and then 0.2 s more look at both sides of the two-second mark.
    tw.StepSeconds(1.9f);
    EXPECT_TRUE(prop->activeSelf());
    tw.StepSeconds(0.2f);
    EXPECT_TRUE(tw.log().Saw("Zelk >> Setting Low Memory Settings"));
    EXPECT_FALSE(prop->activeSelf());
    EXPECT_FALSE(outline->enabled());
}

TEST_F(MemoryManagerTest, EachNotificationAppliesTheReactionButOutsideGameplayItOnlyLogs) {
    Make(false);
    eng::SceneObject* menuProp = prop;
    OutlineSpecific* menuOutline = outline;
    Make(true);
    // Well past the two-second check, which found no shortage, so the switch-off below must come
    // from the warning.
    tw.StepSeconds(3.f);
    EXPECT_TRUE(prop->activeSelf()) << "not short of memory at start";
    eng::Device::RaiseLowMemory();
    // Both managers log, one line each, though only the gameplay one acts. No frame is stepped in
    // between, so the reaction has to happen inside the RaiseLowMemory call.
    EXPECT_EQ(tw.log().Count("Zelk >> Setting Low Memory Settings"), 2);
    EXPECT_FALSE(prop->activeSelf());
    EXPECT_FALSE(outline->enabled());
    EXPECT_TRUE(menuProp->activeSelf());
    EXPECT_TRUE(menuOutline->enabled());
}

TEST_F(MemoryManagerTest, DisableHapticsIsARunOverrideNotAStoredChoice) {
    UserPrefs::SetIsHaptics(true);
    Make(true).DisableHaptics();
    EXPECT_FALSE(VibrationManager::HapticsOn());
    // The stored choice is still on, so the player's own setting isn't lost when haptics are
    // turned off for the run.
    EXPECT_TRUE(UserPrefs::isHaptics());
}

}  // namespace
}  // namespace game::test
