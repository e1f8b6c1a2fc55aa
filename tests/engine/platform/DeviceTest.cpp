/*
 * Checks the static Device service: memory size, focus and pause notices, link opening, haptics
 * and the version text. Device state is shared by the whole process, so the fixture resets it
 * after each test. Focus and pause changes travel two ways, to handlers attached to the Device
 * events and to behaviours living in the test world, and both are expected to see the same
 * sequence.
 */
#include <gtest/gtest.h>

#include "engine/core/Behaviour.h"
#include "engine/platform/Device.h"
#include "tests/support/TestWorld.h"

namespace eng::test {
namespace {

class DeviceTest : public ::testing::Test {
protected:
    // Without this a simulated memory size or a link opener set by one test would still be in
    // force in the next. It runs while the test world still exists.
    void TearDown() override { Device::Reset(); }
    TestWorld tw;
};

// Writes the same words as the event handlers in the test below, so that both lists can be
// compared with one expected list.
struct FocusListener : Behaviour {
    std::vector<std::string> calls;
    void OnApplicationFocus(bool f) override { calls.push_back(f ? "focus" : "blur"); }
    void OnApplicationPause(bool p) override { calls.push_back(p ? "pause" : "resume"); }
};

TEST_F(DeviceTest, Device_MemoryIsTheMachinesUnlessSimulated) {
    EXPECT_GT(Device::SystemMemoryMB(), 0);
    Device::SetSimulatedMemoryMB(1024);
    EXPECT_EQ(Device::SystemMemoryMB(), 1024);
    // Zero ends the simulation. The next check assumes a machine that does not have exactly 1024
    // MB.
    Device::SetSimulatedMemoryMB(0);
    EXPECT_NE(Device::SystemMemoryMB(), 1024);
}

TEST_F(DeviceTest, Device_FocusAndPauseChangesReachEventsAndBehavioursOnce) {
    auto* listener = tw.world().CreateObject("Listener")->AddComponent<FocusListener>();
    std::vector<std::string> events;
    Device::onFocusChanged.Attach(&events, [&](bool f) { events.push_back(f ? "focus" : "blur"); });
    Device::onPauseChanged.Attach(&events, [&](bool p) { events.push_back(p ? "pause" : "resume"); });
    int lowMemory = 0;
    Device::onLowMemory.Attach(&events, [&] { ++lowMemory; });

    Device::SetFocus(false);
    // Repeats the current state and must stay silent: the five focus and pause calls here produce
    // four entries. The first call counts as a change because the application starts out focused.
    Device::SetFocus(false);
    Device::SetPaused(true);
    Device::SetPaused(false);
    Device::SetFocus(true);
    Device::RaiseLowMemory();

    std::vector<std::string> expected{"blur", "pause", "resume", "focus"};
    EXPECT_EQ(events, expected);
    EXPECT_EQ(listener->calls, expected);
    EXPECT_EQ(lowMemory, 1);
}

TEST_F(DeviceTest, Device_OpensOnlyWebAndStoreLinks) {
    std::vector<std::string> opened;
    // Takes the place of the system's link handling, so the test launches nothing. It always
    // reports success, which leaves a false result from OpenURL to mean that the link was refused
    // beforehand.
    Device::SetUrlOpener([&](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    struct Case {
        std::string url;
        bool opens;
    } cases[] = {
        {"https://example.com/privacy", true},
        {"http://example.com/tos", true},
        {"market://details?id=com.example.game&referrer=utm_source%3Dgame", true},
        {"itms-apps://apps.example.com/app/id123", true},
        {"https://", false},
        {"javascript:alert(1)", false},
        {"file:///etc/passwd", false},
        {"--help", false},
        {"https://example.com/\n--evil", false},
        {"", false},
    };
    std::vector<std::string> expected;
    // Refused links must reach neither the opener nor the recorded list, and the accepted ones
    // must appear in both in call order. The refused set includes a bare scheme, text shaped like
    // a command option, and a good link with a line break in it.
    for (const auto& c : cases) {
        EXPECT_EQ(Device::OpenURL(c.url), c.opens) << c.url;
        if (c.opens) expected.push_back(c.url);
    }
    EXPECT_EQ(opened, expected);
    EXPECT_EQ(Device::openedUrls(), expected);
}

TEST_F(DeviceTest, Device_HapticsAreRecordedAndLoggedAtDebugLevel) {
    // The minimum level is global. It is restored before the expectations, so later tests get the
    // old level whatever their outcome.
    LogLevel before = Log::MinimumLevel();
    Log::SetMinimumLevel(LogLevel::Debug);
    std::vector<HapticType> all{HapticType::Selection,  HapticType::Success,     HapticType::Warning,
                                HapticType::Failure,    HapticType::LightImpact, HapticType::MediumImpact,
                                HapticType::HeavyImpact};
    for (HapticType t : all)
        Device::Haptic(t);
    Log::SetMinimumLevel(before);
    EXPECT_EQ(Device::haptics(), all);
    EXPECT_TRUE(tw.log().Saw("haptic MediumImpact"));
}

TEST_F(DeviceTest, Device_VersionIsTheBuildsProjectVersion) {
    // The expected text is a macro rather than a literal, so a new version number needs no edit
    // here.
    EXPECT_EQ(Device::ApplicationVersion(), HOMEDAY_TEST_VERSION);
}

}  // namespace
}  // namespace eng::test
