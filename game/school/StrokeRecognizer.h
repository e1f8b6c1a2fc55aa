#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "game/school/DrawTestData.h"

namespace game {

/// Judges the finger strokes in an answer box as a tick or a cross by two geometric scores.
namespace StrokeRecognizer {

using Stroke = std::vector<eng::Vector2>;

/// A score must pass this, and beat the other, to count.
inline constexpr float kThreshold = 0.4f;

/// 0 unless exactly two strokes of two points or more; 1 for perpendicular chords crossing at the middle.
float CrossScore(const std::vector<Stroke>& strokes, float boxWidth);
/// All points joined in order: 0.7 for a chord rising at 45 degrees to the right, plus 0.3 for a bend.
float TickScore(const std::vector<Stroke>& strokes);
/// The mark two scores make: the higher past the threshold wins; equal scores make none.
DrawState Judge(float cross, float tick);
/// The mark the strokes make.
DrawState Recognize(const std::vector<Stroke>& strokes, float boxWidth);

}  // namespace StrokeRecognizer
}  // namespace game
