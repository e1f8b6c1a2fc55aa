/*
 * Checks that the safe area's anchors follow the screen's safe rectangle as fractions of the
 * screen size. Each change is made on the screen and needs one step before the anchors show it.
 */
#include <gtest/gtest.h>

#include "engine/render/Screen.h"
#include "engine/ui/RectTransform.h"
#include "game/framework/SafeAreaFitter.h"
#include "tests/game/framework/FrameworkTestSupport.h"

namespace game::test {
namespace {

using SafeAreaFitterTest = FrameworkTest;

TEST_F(SafeAreaFitterTest, SafeAreaFitter_AnchorsToTheSafeAreaAndFollowsItsChanges) {
    ASSERT_TRUE(LoadGameplay());
    auto* area = dynamic_cast<eng::RectTransform*>(&tw.Find("OverlayCanvas/SafeArea")->transform());
    ASSERT_NE(area, nullptr);
    EXPECT_EQ(area->anchorMin(), eng::Vector2(0.f, 0.f));
    EXPECT_EQ(area->anchorMax(), eng::Vector2(1.f, 1.f));

    // On a screen 1920 high the rectangle runs from 96 to 96 + 1728 = 1824, so the anchors are 96
    // / 1920 = 0.05 and 1824 / 1920 = 0.95.
    eng::Screen::SetSafeArea(eng::Rect{0.f, 96.f, 1080.f, 1728.f});  // notch on top, bar below
    tw.Step();
    EXPECT_NEAR(area->anchorMin().y, 0.05f, 1e-5f);
    EXPECT_NEAR(area->anchorMax().y, 0.95f, 1e-5f);
    // Zero offsets mean the anchors alone place the edges.
    EXPECT_EQ(area->offsetMin(), eng::Vector2(0.f));
    EXPECT_EQ(area->offsetMax(), eng::Vector2(0.f));

    eng::Screen::SetResolution(1920, 1080);  // the safe area becomes the whole screen again
    tw.Step();
    EXPECT_EQ(area->anchorMin(), eng::Vector2(0.f, 0.f));
    EXPECT_EQ(area->anchorMax(), eng::Vector2(1.f, 1.f));
}

}  // namespace
}  // namespace game::test
