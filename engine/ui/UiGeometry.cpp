/*
 * Turns screen points into rays and tests them against UI rects given as four world corners. A
 * null camera stands for an overlay throughout, where screen and world x and y are the same.
 * RayToQuadParams does the calculation, RayHitsQuad adds the bounds test, and
 * ScreenToRectFractions supplies the ray and corners for a given rect.
 */
#include "engine/ui/UiGeometry.h"

#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace eng::UiGeometry {

namespace {
// Far enough in front of any overlay element; the hit point's x and y stay exact as the ray runs along z.
constexpr float kOverlayRayStart = -10000.f;
}  // namespace

Ray PointerRay(Vector2 screen, const Camera* camera) {
    if (camera) return camera->ScreenPointToRay(Vector3{screen, 0.f});
    return Ray{Vector3{screen, kOverlayRayStart}, Vector3{0.f, 0.f, 1.f}};
}

bool RayToQuadParams(const std::array<Vector3, 4>& c, const Ray& ray, Vector2& fractions, float& distance,
                     Vector3& point) {
    // Writes the hit as corner 0 plus fractions of the bottom edge u and left edge v, solved with
    // dot products so the edges need not be perpendicular. For a 100 by 50 rect at the origin, the
    // point (25, 10) gives (0.25, 0.2).
    Vector3 u = c[3] - c[0], v = c[1] - c[0];
    Vector3 n = glm::cross(u, v);
    float denom = glm::dot(n, ray.direction);
    // Near zero when the ray runs parallel to the plane or the quad has no area.
    if (std::fabs(denom) < 1e-12f) return false;
    float t = glm::dot(c[0] - ray.origin, n) / denom;
    // The plane lies behind the ray's start.
    if (t < 0.f) return false;
    Vector3 p = ray.GetPoint(t);
    Vector3 w = p - c[0];
    float uu = glm::dot(u, u), uv = glm::dot(u, v), vv = glm::dot(v, v);
    float wu = glm::dot(w, u), wv = glm::dot(w, v);
    float det = uu * vv - uv * uv;
    if (det <= 0.f) return false;
    fractions = {(vv * wu - uv * wv) / det, (uu * wv - uv * wu) / det};
    distance = t;
    point = p;
    return true;
}

// Distance and point are also written when the plane is met outside the quad, so use them only
// after a true result.
bool RayHitsQuad(const std::array<Vector3, 4>& c, const Ray& ray, float& distance, Vector3& point) {
    Vector2 f;
    if (!RayToQuadParams(c, ray, f, distance, point)) return false;
    // A hair of tolerance so a point on a shared edge still hits one of the two rects.
    constexpr float eps = 1e-5f;
    return f.x >= -eps && f.x <= 1.f + eps && f.y >= -eps && f.y <= 1.f + eps;
}

// The nearest active canvas going up decides, and disabled ones are skipped. Without one the
// result is null, which callers treat as an overlay.
Camera* CameraFor(const SceneObject& object) {
    for (const Transform* t = &object.transform(); t; t = t->parent())
        for (Canvas* c : t->gameObject().GetComponents<Canvas>())
            if (c->isActiveAndEnabled()) return c->eventCamera();
    return nullptr;
}

bool ScreenToRectFractions(const RectTransform& rt, Vector2 screen, Vector2& fractions) {
    float d;
    Vector3 p;
    return RayToQuadParams(rt.GetWorldCorners(), PointerRay(screen, CameraFor(rt.gameObject())), fractions, d,
                           p);
}

Vector2 WorldToScreen(Vector3 world, const Camera* camera) {
    if (!camera) return Vector2{world.x, world.y};
    Vector3 s = camera->WorldToScreenPoint(world);
    return Vector2{s.x, s.y};
}

}  // namespace eng::UiGeometry
