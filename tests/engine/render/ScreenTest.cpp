/*
 * Checks two pieces of global state, the screen's size, orientation and safe area, and the current
 * quality level with its list of names. Each test sets values through static calls and reads them
 * back, so it depends on starting from the defaults.
 */
#include "engine/render/QualitySettings.h"
#include "engine/render/Screen.h"
#include "tests/engine/render/RenderTestSupport.h"

namespace eng::test {
namespace {

using ScreenTest = RenderTest;

TEST_F(ScreenTest, Screen_DefaultsToPortraitPhoneWithFullSafeArea) {
    EXPECT_EQ(Screen::width(), 1080);
    EXPECT_EQ(Screen::height(), 1920);
    EXPECT_EQ(Screen::orientation(), ScreenOrientation::Portrait);
    EXPECT_EQ(Screen::safeArea(), (Rect{0, 0, 1080, 1920}));
}

TEST_F(ScreenTest, Screen_ParsesSizeArgumentAndRefusesMalformedOnes) {
    struct Case {
        const char* text;
        bool ok;
        int w, h;
        ScreenOrientation orientation;
    };
    const Case cases[] = {
        {"1920x1080", true, 1920, 1080, ScreenOrientation::LandscapeLeft},
        {"720X1280", true, 720, 1280, ScreenOrientation::Portrait},
        {"0x100", false, 1080, 1920, ScreenOrientation::Portrait},
        {"-5x100", false, 1080, 1920, ScreenOrientation::Portrait},
        {"100x", false, 1080, 1920, ScreenOrientation::Portrait},
        {"100x200x", false, 1080, 1920, ScreenOrientation::Portrait},
        {"wide", false, 1080, 1920, ScreenOrientation::Portrait},
    };
    for (const Case& c : cases) {
        // Refused cases expect the default 1080x1920, so without this reset "0x100" would still
        // see the 720x1280 accepted just before it.
        Screen::Reset();
        EXPECT_EQ(Screen::SetResolutionFromString(c.text), c.ok) << c.text;
        EXPECT_EQ(Screen::width(), c.w) << c.text;
        EXPECT_EQ(Screen::height(), c.h) << c.text;
        EXPECT_EQ(Screen::orientation(), c.orientation) << c.text;
    }
}

TEST_F(ScreenTest, Screen_SafeAreaIsClippedToTheScreen) {
    Screen::SetSafeArea({-10, 50, 1200, 1800});
    // The left edge moves from -10 to 0 and the right edge from 1190 to 1080. Vertically 50 + 1800
    // = 1850 fits within 1920, so nothing is cut there.
    EXPECT_EQ(Screen::safeArea(), (Rect{0, 50, 1080, 1800}));
    Screen::SetResolution(800, 600);
    // A new resolution resets the area to the full screen; clipping the old one would have given a
    // top of 50.
    EXPECT_EQ(Screen::safeArea(), (Rect{0, 0, 800, 600}));
}

TEST_F(ScreenTest, QualitySettings_SelectsByIndexAndNameAndRefusesUnknownOnes) {
    EXPECT_TRUE(QualitySettings::SetQualityLevel("Ultra"));
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 5);
    EXPECT_TRUE(QualitySettings::SetQualityLevel(1));
    EXPECT_EQ(QualitySettings::qualityLevelName(), "Low");

    EXPECT_FALSE(QualitySettings::SetQualityLevel("Potato"));
    EXPECT_FALSE(QualitySettings::SetQualityLevel(6));
    EXPECT_FALSE(QualitySettings::SetQualityLevel(-1));
    // A refused level logs one error and leaves level 1 selected.
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 1);
    EXPECT_EQ(tw.log().ErrorCount(), 3);

    QualitySettings::SetNames({"Fast", "Pretty"});
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 1);
    QualitySettings::SetNames({});
    // An empty list is refused, so the two names stay.
    EXPECT_EQ(QualitySettings::names().size(), 2u);
}

}  // namespace
}  // namespace eng::test
