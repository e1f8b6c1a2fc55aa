/*
 * Checks how the kit saves memory, both from the device's memory size and after a warning from the
 * device. The handler is initialized and about three seconds later sets the frame rate and
 * quality. A warning then lowers both further and also reaches the ads manager and the sound
 * service. The tests step the world past these moments and read the engine's global settings.
 */
#include "engine/platform/Device.h"
#include "engine/render/Application.h"
#include "engine/render/QualitySettings.h"
#include "game/framework/SoundManager.h"
#include "game/services/ZelkCLowMemoryHandler.h"
#include "tests/game/services/ServicesTestSupport.h"

namespace game::test {
namespace {

class LowMemory : public ServicesTest {
protected:
    LowMemory() {
        eng::QualitySettings::Reset();
        eng::Application::targetFrameRate = -1;
    }
    // Memory size, quality and frame rate are global to the process, so they are put back here;
    // otherwise the next test would start with the values left by this one.
    ~LowMemory() override {
        eng::Device::SetSimulatedMemoryMB(0);
        eng::QualitySettings::Reset();
        eng::Application::targetFrameRate = -1;
    }
};

TEST_F(LowMemory, DeviceMemoryDecidesFrameRateQualityAndTheLowMemoryTest) {
    struct Case {
        int memoryMB;
        int frameRate;
        int quality;
        bool lowMemory;
    };
    const int startQuality = eng::QualitySettings::GetQualityLevel();
    // A weak device is lowered to quality 0, so the starting level has to be above 0 or a drop
    // couldn't be seen.
    ASSERT_GT(startQuality, 0);
    // Two limits are at work: 2560 MB already loses the 60 frame rate and the quality level but
    // doesn't yet count as low memory, while 2048 MB does.
    const Case cases[] = {{3072, 60, startQuality, false}, {2560, -1, 0, false}, {2048, -1, 0, true}};
    for (const auto& c : cases) {
        // The 2560 MB case leaves quality at 0, so each case has to start from a reset.
        eng::QualitySettings::Reset();
        eng::Application::targetFrameRate = -1;
        eng::Device::SetSimulatedMemoryMB(c.memoryMB);
        auto* handler = tw.world().CreateObject("Handler")->AddComponent<ZelkCLowMemoryHandler>();
        handler->Initialize();
        // 2.9 s and then 0.2 s more look at both sides of the 3 s mark.
        tw.StepSeconds(2.9f);
        EXPECT_EQ(eng::Application::targetFrameRate, -1) << c.memoryMB << ": not before 3 s";
        tw.StepSeconds(0.2f);
        EXPECT_EQ(eng::Application::targetFrameRate, c.frameRate) << c.memoryMB;
        EXPECT_EQ(eng::QualitySettings::GetQualityLevel(), c.quality) << c.memoryMB;
        EXPECT_EQ(handler->IsLowMemory(), c.lowMemory) << c.memoryMB;
        tw.world().DestroyImmediate(&handler->gameObject());
    }
}

TEST_F(LowMemory, AWarningMakesTheDeviceLowMemoryForTheRestOfTheRun) {
    eng::Device::SetSimulatedMemoryMB(3072);
    auto& handler = ZelkCLowMemoryHandler::Instance();
    handler.Initialize();
    // Lets the start-up step set 60 first, so that the 30 seen later must come from the warning.
    tw.StepSeconds(3.5f);
    ASSERT_EQ(eng::Application::targetFrameRate, 60);
    ASSERT_FALSE(handler.IsLowMemory());

    eng::Device::RaiseLowMemory();
    tw.Step();
    EXPECT_TRUE(tw.log().Saw("Low Memory Called"));
    EXPECT_TRUE(handler.recentLowMemory);
    EXPECT_TRUE(handler.IsLowMemory());
    EXPECT_EQ(eng::Application::targetFrameRate, 30);
    EXPECT_EQ(eng::QualitySettings::GetQualityLevel(), 0);
    EXPECT_TRUE(ZelkAdsManager::Instance().isOnLowMemory);

    // The hook has to be set before the next line calls it, so a failure stops the test here.
    ASSERT_TRUE(SoundManager::isLowMemory) << "installed with the services kit's types";
    EXPECT_TRUE(SoundManager::isLowMemory()) << "the sound service asks the same test";

    // The recent flag has cleared by now, but IsLowMemory stays true. With 3072 MB the size alone
    // wouldn't make it so; the warning does.
    tw.StepSeconds(21.f);
    EXPECT_FALSE(handler.recentLowMemory);
    EXPECT_TRUE(handler.IsLowMemory()) << "sticky for the run";

    // A rate already at or below the cap is left alone.
    eng::Application::targetFrameRate = 24;
    // 24 is already below the cap of 30, so a second warning mustn't raise it.
    eng::Device::RaiseLowMemory();
    tw.Step();
    EXPECT_EQ(eng::Application::targetFrameRate, 24);
}

}  // namespace
}  // namespace game::test
