#pragma once

#include <cstdint>

#include "engine/core/Math.h"

namespace eng {
class Camera;
class Collider;
class Transform;
struct RaycastHit;
}  // namespace eng

namespace game {

/// The geometry the drag-and-snap pieces share: following the finger over a surface, settling on what
/// lies under the piece, and the flat distance that turns a piece as it nears its place.
namespace DragSnap {

/// The thin settling box starts this far below the piece and reaches this far down.
inline constexpr float kSettleBelow = 0.008f;
inline constexpr float kSettleReach = 1.f;
/// A settled piece rests this far above the point the box met.
inline constexpr float kSettleLift = 0.002f;

/// The surfaces pieces settle on: "InteractableLayer" and "InteractableProps".
uint32_t SurfaceLayers();
/// Where the ray from `cam` through the screen point meets `layers` within `reach`.
bool PointerHit(const eng::Camera* cam, eng::Vector2 screen, uint32_t layers, float reach,
                eng::Vector3& point);
/// Casts the thin box (three quarters of `col`'s world footprint, oriented as the piece) straight down
/// onto the surfaces; on a hit the piece is lowered onto it, keeping x and z.
bool Settle(eng::Transform& piece, const eng::Collider* col, eng::RaycastHit& hit);
/// Distance over world x and z only.
float FlatDistance(eng::Vector3 a, eng::Vector3 b);
/// Sets the local euler y angle, keeping x and z.
void TurnLocalY(eng::Transform& t, float degrees);

}  // namespace DragSnap

}  // namespace game
