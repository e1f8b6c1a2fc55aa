/*
 * Checks the tweens that feed strings to a setter: a counter that formats whole numbers and a
 * typing effect that reveals text. The fixture's setter collects each string it is given, so the
 * tests see repeated or missing updates as well as the final text.
 */
#include "engine/time/tween/TextTweens.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Format.h"
#include "tests/support/TestWorld.h"

namespace eng {
namespace {

class TextTweensTest : public ::testing::Test {
protected:
    TextTweensTest() { tw.frameSeconds = 0.25f; }
    test::TestWorld tw;
    std::vector<std::string> texts;
    std::function<void(std::string)> Setter() {
        return [this](std::string s) { texts.push_back(std::move(s)); };
    }
};

TEST_F(TextTweensTest, CounterPassesEachNewNumberOnceAndEndsExactly) {
    DOCounter(Setter(), 0, 100, 1.f, [](int v) { return Format("{} pts", v); }).SetEase(Ease::Linear);
    tw.Step(2);
    tw.world().Frame(0.f, 0.0);  // a frame with no time passing changes nothing
    tw.Step(3);
    const std::vector<std::string> want = {"25 pts", "50 pts", "75 pts", "100 pts"};
    EXPECT_EQ(texts, want);
}

TEST_F(TextTweensTest, CounterCountsDownToo) {
    // Two quarter-second frames cover the tween, giving 5 and 0; the third must add nothing.
    DOCounter(Setter(), 10, 0, 0.5f).SetEase(Ease::Linear);
    tw.Step(3);
    EXPECT_EQ(texts, (std::vector<std::string>{"5", "0"}));
}

TEST_F(TextTweensTest, TypingRevealsWholeCharacters) {
    // Four characters, the second and the fourth of several bytes.
    DOText(Setter(),
           "a\xC3\xA9"
           "b\xE2\x82\xAC",
           1.f)
        .SetEase(Ease::Linear);
    // Four characters in 1 s reveal one per frame. Counting bytes instead would cut the two-byte
    // and three-byte characters apart.
    tw.Step(5);
    const std::vector<std::string> want = {"a", "a\xC3\xA9",
                                           "a\xC3\xA9"
                                           "b",
                                           "a\xC3\xA9"
                                           "b\xE2\x82\xAC"};
    EXPECT_EQ(texts, want);
}

TEST_F(TextTweensTest, TypingCutOffMidwayKeepsWhatWasTyped) {
    auto h = DOText(Setter(), "hello", 1.f).SetEase(Ease::Linear);
    // Halfway through five characters is 2.5, and a part of a character isn't shown, so "he" is
    // out.
    tw.Step(2);
    h.Kill();
    tw.Step(4);
    EXPECT_EQ(texts.back(), "he");
}

}  // namespace
}  // namespace eng
