#pragma once

#include <array>

#include "engine/core/Math.h"

namespace eng {

class Camera;
class RectTransform;
class SceneObject;

namespace UiGeometry {

/// The ray a screen point casts into UI: straight into the screen for overlays, else from the camera.
Ray PointerRay(Vector2 screen, const Camera* camera);
/// Whether `ray` crosses the quad with corners bottom-left, top-left, top-right, bottom-right (in that
/// order, as GetWorldCorners gives them); `distance` along the ray and the world point on a hit.
bool RayHitsQuad(const std::array<Vector3, 4>& corners, const Ray& ray, float& distance, Vector3& point);
/// Where `ray` meets the quad's plane, as fractions (0..1 inside) along its bottom and left edges.
bool RayToQuadParams(const std::array<Vector3, 4>& corners, const Ray& ray, Vector2& fractions,
                     float& distance, Vector3& point);
/// Fractions of `rt`'s rect under a screen point (0..1 inside; outside values extend beyond), using the
/// camera of the canvas it is on.
bool ScreenToRectFractions(const RectTransform& rt, Vector2 screen, Vector2& fractions);
/// The camera a UI object's canvas uses for pointers; null for overlays.
Camera* CameraFor(const SceneObject& object);
/// The screen position of a world point as a pointer would touch it (overlay: x and y as they are).
Vector2 WorldToScreen(Vector3 world, const Camera* camera);

}  // namespace UiGeometry
}  // namespace eng
