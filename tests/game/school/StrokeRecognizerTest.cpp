/*
 * Checks how drawn strokes are scored as a cross and as a tick, and which mark the two scores lead
 * to. The first test runs whole shapes through both scores and the final mark; the second feeds
 * Judge bare numbers to pin the threshold and the tie.
 */
#include "game/school/StrokeRecognizer.h"

#include <gtest/gtest.h>

namespace game::test {
namespace {

using StrokeRecognizer::Stroke;
constexpr float kBox = 100.f;

TEST(StrokeRecognizer, ScoresAndJudgesTheShapesABoxSees) {
    struct Case {
        const char* name;
        std::vector<Stroke> strokes;
        float cross;
        float tick;
        DrawState mark;
    };
    // The tick score follows the line from the very first point to the very last and gives 0.7 *
    // (1 - degrees off 45 / 90), which can fall below zero. The tick shape runs from (-30, 0) to
    // (40, 30), at 23.199 degrees, so it is 21.801 off; its dip and rise add 0.3. The cross score
    // gives up to 0.7 for strokes at right angles and up to 0.3 for middles that lie close.
    const std::vector<Case> cases = {
        {"perpendicular strokes crossing at their middles",
         {{{-30, -30}, {30, 30}}, {{-30, 30}, {30, -30}}},
         1.f,
         0.35f,
         DrawState::False},
        {"perpendicular strokes far apart",
         {{{-40, -40}, {-20, -20}}, {{20, 40}, {40, 20}}},
         0.7f,
         0.6368f,
         DrawState::False},
        {"parallel strokes on one line",
         {{{-30, 0}, {30, 0}}, {{-30, 0}, {30, 0}}},
         0.3f,
         0.35f,
         DrawState::None},
        {"parallel strokes apart, drawn right to left",
         {{{30, -20}, {-30, -20}}, {{30, 20}, {-30, 20}}},
         0.f,
         0.7f * (1.f - 101.31f / 90.f),
         DrawState::None},
        {"a straight stroke rising at 45 degrees", {{{-30, -30}, {30, 30}}}, 0.f, 0.7f, DrawState::True},
        {"a tick: down, then longer up to the right",
         {{{-30, 0}, {-20, -10}, {-10, -20}, {10, 0}, {30, 20}, {40, 30}}},
         0.f,
         0.7f * (1.f - 21.801f / 90.f) + 0.3f,
         DrawState::True},
        {"a stroke drawn right to left, falling", {{{30, 30}, {-30, -30}}}, 0.f, -0.7f, DrawState::None},
        {"a stroke drawn right to left, rising", {{{30, -30}, {-30, 30}}}, 0.f, 0.f, DrawState::None},
        {"a single point", {{{5, 5}}}, 0.f, 0.f, DrawState::None},
        {"three strokes score no cross",
         {{{-30, -30}, {30, 30}}, {{-30, 30}, {30, -30}}, {{0, 0}, {1, 1}}},
         0.f,
         0.7f,
         DrawState::True},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(StrokeRecognizer::CrossScore(c.strokes, kBox), c.cross, 1e-3f);
        EXPECT_NEAR(StrokeRecognizer::TickScore(c.strokes), c.tick, 1e-3f);
        EXPECT_EQ(StrokeRecognizer::Recognize(c.strokes, kBox), c.mark);
    }
}

TEST(StrokeRecognizer, Judge_NeedsTheHigherScorePastTheThreshold) {
    struct Case {
        float cross, tick;
        DrawState mark;
    };
    // A score of exactly 0.4 is not enough, and equal scores give no mark however high they are.
    const Case cases[] = {
        {0.41f, 0.2f, DrawState::False}, {0.2f, 0.41f, DrawState::True}, {0.4f, 0.1f, DrawState::None},
        {0.1f, 0.4f, DrawState::None},   {0.6f, 0.6f, DrawState::None},  {0.9f, 0.8f, DrawState::False},
        {0.8f, 0.9f, DrawState::True},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "cross " << c.cross << " tick " << c.tick);
        EXPECT_EQ(StrokeRecognizer::Judge(c.cross, c.tick), c.mark);
    }
}

}  // namespace
}  // namespace game::test
