/*
 * Two scores are computed from the same strokes and the stronger one decides the mark. CrossScore
 * looks at two separate strokes and weighs how squarely and how centrally they meet, while
 * TickScore joins the points into one path and weighs its slope and bend. Recognize feeds both
 * into Judge. Nothing is kept between calls, so the result depends on the arguments alone.
 */
#include "game/school/StrokeRecognizer.h"

#include <algorithm>
#include <cmath>

namespace game::StrokeRecognizer {

namespace {
constexpr float kMinChord = 0.00001f;
constexpr float kDegenerate = 1e-15f;
constexpr float kAngleWeight = 0.7f;
constexpr float kNearWeight = 0.3f;
constexpr float kNearFraction = 0.15f;
constexpr float kSlopeWeight = 0.7f;
constexpr float kBendBonus = 0.3f;
constexpr float kBendMin = 20.f;
constexpr float kBendMax = 100.f;
constexpr size_t kBendPoints = 5;

// A stroke that ends where it began has no direction; the zero vector stands for that and
// AngleBetween turns it into 0 degrees.
eng::Vector2 Direction(eng::Vector2 v) {
    const float len = glm::length(v);
    return len > kMinChord ? v / len : eng::Vector2{0.f};
}

float AngleBetween(eng::Vector2 a, eng::Vector2 b) {
    const float sq = glm::dot(a, a) * glm::dot(b, b);
    if (sq < kDegenerate) return 0.f;
    // Rounding can push the cosine slightly past 1, where acos would return NaN, hence the clamp.
    const float c = std::clamp(glm::dot(a, b) / std::sqrt(sq), -1.f, 1.f);
    return glm::degrees(std::acos(c));
}
}  // namespace

float CrossScore(const std::vector<Stroke>& strokes, float boxWidth) {
    if (strokes.size() != 2 || strokes[0].size() < 2 || strokes[1].size() < 2) return 0.f;
    const Stroke& s1 = strokes[0];
    const Stroke& s2 = strokes[1];
    const eng::Vector2 d1 = Direction(s1.back() - s1.front());
    const eng::Vector2 d2 = Direction(s2.back() - s2.front());
    // 90 degrees gives 1, while 0 and 180 give 0, so the drawing direction of either stroke does
    // not matter. At 60 degrees it is 1 - 30/90 = 0.67.
    const float angle = 1.f - std::abs(AngleBetween(d1, d2) - 90.f) / 90.f;
    const eng::Vector2 m1 = (s1.front() + s1.back()) * 0.5f;
    const eng::Vector2 m2 = (s2.front() + s2.back()) * 0.5f;
    const float reach = kNearFraction * boxWidth;
    // Falls from 1 to 0 as the chord middles part. In a box 200 wide the reach is 30, so middles
    // 15 apart give 0.5. A width of 0 gives 0 instead of a division by zero.
    const float near = reach > 0.f ? std::clamp(1.f - glm::length(m1 - m2) / reach, 0.f, 1.f) : 0.f;
    return kAngleWeight * angle + kNearWeight * near;
}

float TickScore(const std::vector<Stroke>& strokes) {
    Stroke p;
    for (const Stroke& s : strokes)
        p.insert(p.end(), s.begin(), s.end());
    if (p.size() < 2) return 0.f;
    const eng::Vector2 first = p.front();
    const eng::Vector2 last = p.back();
    const eng::Vector2 d = Direction(last - first);
    const float slope = glm::degrees(std::atan2(d.y, d.x));
    // A slope of 0 gives 0.35, below kThreshold without the bend bonus; slopes more than 90
    // degrees away from 45 make the score negative.
    float score = kSlopeWeight * (1.f - std::abs(slope - 45.f) / 90.f);
    if (p.size() >= kBendPoints) {
        // The middle is taken by point count, not by length along the path, so unevenly spaced
        // points shift where the bend is measured.
        const eng::Vector2 mid = p[p.size() / 2];
        const float bend = AngleBetween(Direction(mid - first), Direction(last - mid));
        if (bend > kBendMin && bend < kBendMax) score += kBendBonus;
    }
    return score;
}

DrawState Recognize(const std::vector<Stroke>& strokes, float boxWidth) {
    return Judge(CrossScore(strokes, boxWidth), TickScore(strokes));
}

DrawState Judge(float c, float t) {
    if (c > kThreshold && c > t) return DrawState::False;
    if (t > c && t > kThreshold) return DrawState::True;
    return DrawState::None;
}

}  // namespace game::StrokeRecognizer
