#pragma once

#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "engine/render/Outline.h"

namespace game {

/// The orange outline that marks a waypoint target near the player.
inline constexpr eng::Color kHintOutlineColor{1.f, 113.f / 255.f, 0.f, 1.f};
/// Hint outline radius around the player, world units.
inline constexpr float kHintOutlineDistance = 30.f;
/// Seconds of game time between two hint distance checks.
inline constexpr float kHintCheckInterval = 0.1f;

/// The main highlight: only the visible parts, so it reads as "this one, right here".
void ShowMainOutline(eng::Outline& outline, float width, eng::Color color);
/// The hint outline: the whole object, hidden parts included, so a target behind a wall still shows.
void ShowHintOutline(eng::Outline& outline, float width, eng::Color color);

/// The player's root, or null when the scene has no game manager or player references.
eng::Transform* PlayerRoot();
/// True when the player is nearer than `distance` to `target`; false without a player.
bool PlayerWithin(const eng::Transform& target, float distance);

}  // namespace game
