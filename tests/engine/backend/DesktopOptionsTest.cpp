/*
 * Checks how the desktop back end picks its own options out of a list of name and value pairs, and
 * which values it refuses.
 */
#include <gtest/gtest.h>

#include "engine/backend/desktop/DesktopBackend.h"

namespace eng {
namespace {

using Extra = std::vector<std::pair<std::string, std::string>>;

TEST(DesktopOptions, TakesScreenshotAndFramesAndLeavesOtherModulesOptions) {
    // Parsing edits this list in place: the two options it understands are removed, and the memory
    // option stays for its owner.
    Extra extra{{"--screenshot", "shot.png"}, {"--memory-mb", "512"}, {"--frames", "30"}};
    DesktopOptions o;
    std::string error;
    ASSERT_TRUE(ParseDesktopOptions(extra, o, error)) << error;
    EXPECT_EQ(o.screenshotPath, "shot.png");
    EXPECT_EQ(o.frames, 30);
    ASSERT_EQ(extra.size(), 1u);
    EXPECT_EQ(extra[0].first, "--memory-mb");
}

TEST(DesktopOptions, AScreenshotWithoutFramesIsTakenAfterTheFirstFrame) {
    Extra extra{{"--screenshot", "a.png"}};
    DesktopOptions o;
    std::string error;
    ASSERT_TRUE(ParseDesktopOptions(extra, o, error));
    EXPECT_EQ(o.frames, 1);
}

TEST(DesktopOptions, RefusesMalformedValues) {
    // "3x" starts with a valid number, so the whole text has to be checked. Zero frames and empty
    // values are refused too, each with an error message.
    for (Extra extra : {Extra{{"--frames", "0"}}, Extra{{"--frames", "3x"}}, Extra{{"--frames", ""}},
                        Extra{{"--screenshot", ""}}}) {
        DesktopOptions o;
        std::string error;
        EXPECT_FALSE(ParseDesktopOptions(extra, o, error)) << extra[0].first << " " << extra[0].second;
        EXPECT_FALSE(error.empty());
    }
}

}  // namespace
}  // namespace eng
