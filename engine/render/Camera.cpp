/*
 * Converts points between world, viewport and screen space for a perspective camera, tests whether
 * a point would be drawn, and tracks the enabled cameras. The conversions rest on the pixel
 * rectangle, clipped to the target, and on the view's half size one metre ahead. World and screen
 * points meet in viewport space, so each screen conversion is two steps. OnEnable and OnDisable
 * maintain s_enabled, which main and allCameras filter by the current world.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Screen.h"

namespace eng {

namespace {
// Half the view's height and width at one metre along forward.
struct Frustum {
    float halfH, halfW;
};
// fieldOfView is the full vertical angle, hence the half. At 60 degrees and an aspect of 2, halfH
// is about 0.577 and halfW about 1.155.
Frustum UnitFrustum(const Camera& c) {
    float halfH = std::tan(c.fieldOfView * 0.5f * Mathf::Deg2Rad);
    return {halfH, halfH * c.aspect()};
}
}  // namespace

void Camera::SetLayerCullDistanceList(std::vector<float> distances) {
    // Clearing first keeps old distances from surviving a shorter list; entries beyond the 32
    // layers are ignored.
    layerCullDistances.fill(0.f);
    for (size_t i = 0; i < distances.size() && i < layerCullDistances.size(); ++i)
        layerCullDistances[i] = distances[i];
}

Rect Camera::pixelRect() const {
    float tw = targetTexture ? static_cast<float>(targetTexture->width) : static_cast<float>(Screen::width());
    float th =
        targetTexture ? static_cast<float>(targetTexture->height) : static_cast<float>(Screen::height());
    // The viewport is clipped to the target, as a GPU viewport would be.
    float x0 = Mathf::Clamp01(rect.x), y0 = Mathf::Clamp01(rect.y);
    float x1 = Mathf::Clamp01(rect.xMax()), y1 = Mathf::Clamp01(rect.yMax());
    // On a target 800 pixels wide, a rect spanning -0.25 to 0.75 is clipped to 0 to 0.75, which is
    // 600 pixels. The max turns a negative size into an empty one.
    return {x0 * tw, y0 * th, std::max(x1 - x0, 0.f) * tw, std::max(y1 - y0, 0.f) * th};
}

int Camera::pixelWidth() const {
    return Mathf::RoundToInt(pixelRect().width);
}
int Camera::pixelHeight() const {
    return Mathf::RoundToInt(pixelRect().height);
}

float Camera::aspect() const {
    Rect r = pixelRect();
    // An empty viewport reports 1, which avoids a division by zero here and keeps UnitFrustum
    // finite.
    return r.height > 0.f ? r.width / r.height : 1.f;
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
    // Only position and rotation are undone; the object's scale plays no part, as in
    // worldToCameraMatrix.
    Vector3 local = glm::inverse(transform().rotation()) * (world - transform().position());
    Frustum f = UnitFrustum(*this);
    float z = local.z;
    // Points in the camera's plane have no projection; keep them finite rather than NaN.
    float d = std::fabs(z) > 1e-6f ? z : (z < 0.f ? -1e-6f : 1e-6f);
    // With halfH 0.577, a point 5.77 up and 10 ahead gives y = 1, the top edge. Behind the camera
    // x and y come out mirrored, so callers must check the sign of z, which is returned
    // unadjusted.
    return {0.5f + 0.5f * local.x / (d * f.halfW), 0.5f + 0.5f * local.y / (d * f.halfH), z};
}

Vector3 Camera::ViewportToWorldPoint(Vector3 v) const {
    Frustum f = UnitFrustum(*this);
    // Undoes WorldToViewportPoint, with v.z as the depth. At depth 0 every viewport point lands on
    // the camera's position, so a useful z must be passed.
    Vector3 local{(v.x - 0.5f) * 2.f * v.z * f.halfW, (v.y - 0.5f) * 2.f * v.z * f.halfH, v.z};
    return transform().position() + transform().rotation() * local;
}

Vector3 Camera::ScreenToViewportPoint(Vector3 s) const {
    Rect r = pixelRect();
    return {r.width > 0.f ? (s.x - r.x) / r.width : 0.f, r.height > 0.f ? (s.y - r.y) / r.height : 0.f, s.z};
}

Vector3 Camera::ViewportToScreenPoint(Vector3 v) const {
    Rect r = pixelRect();
    return {r.x + v.x * r.width, r.y + v.y * r.height, v.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    return ViewportToScreenPoint(WorldToViewportPoint(world));
}
Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

Ray Camera::ViewportPointToRay(Vector3 viewport) const {
    // Two points at the same viewport position, one metre apart in depth, give the direction.
    // Starting from the camera's position instead would put the origin in front of the near plane.
    Vector3 origin = ViewportToWorldPoint({viewport.x, viewport.y, nearClipPlane});
    Vector3 far = ViewportToWorldPoint({viewport.x, viewport.y, nearClipPlane + 1.f});
    return {origin, SafeNormalize(far - origin)};
}

Ray Camera::ScreenPointToRay(Vector3 screen) const {
    return ViewportPointToRay(ScreenToViewportPoint(screen));
}

bool Camera::WouldDraw(int layer, Vector3 world) const {
    // The range check must come first, because shifting by a negative amount or by 32 and more is
    // undefined. Only the mask and distances are tested here, not the sides of the view.
    if (layer < 0 || layer > 31 || !(static_cast<uint32_t>(cullingMask) & (1u << layer))) return false;
    Vector3 rel = world - transform().position();
    float along = glm::dot(rel, transform().forward());
    if (along < nearClipPlane) return false;
    // A layer distance can only shorten the view: with a far plane of 1000, 50 gives 50 and 2000
    // gives 1000.
    float limit =
        layerCullDistances[layer] > 0.f ? std::min(layerCullDistances[layer], farClipPlane) : farClipPlane;
    // A point 30 to the side and 40 ahead is 50 away but 40 deep, so a limit of 45 draws it only
    // when layerCullSpherical is off. The near test above uses depth either way.
    float distance = layerCullSpherical ? glm::length(rel) : along;
    return distance <= limit;
}

Matrix4x4 Camera::worldToCameraMatrix() const {
    Matrix4x4 m =
        glm::translate(Matrix4x4(1.f), transform().position()) * glm::mat4_cast(transform().rotation());
    return glm::inverse(m);
}

Matrix4x4 Camera::projectionMatrix() const {
    return glm::perspectiveLH_NO(fieldOfView * Mathf::Deg2Rad, aspect(), nearClipPlane, farClipPlane);
}

void Camera::OnEnable() {
    s_enabled.push_back(this);
}

void Camera::OnDisable() {
    // The list holds raw pointers, so a camera must leave it before it is destroyed. Removal keeps
    // the others in order, and main depends on that order.
    s_enabled.erase(std::remove(s_enabled.begin(), s_enabled.end(), this), s_enabled.end());
}

Camera* Camera::main() {
    World* w = World::TryCurrent();
    // Cameras being destroyed may still be listed and are passed over. Without a current world, w
    // is null and matches no camera.
    for (Camera* c : s_enabled)
        if (&c->world() == w && !c->IsDestroying() && !c->gameObject().IsDestroying() &&
            c->CompareTag("MainCamera"))
            return c;
    return nullptr;
}

std::vector<Camera*> Camera::allCameras() {
    std::vector<Camera*> out;
    World* w = World::TryCurrent();
    for (Camera* c : s_enabled)
        if (&c->world() == w && !c->IsDestroying() && !c->gameObject().IsDestroying()) out.push_back(c);
    return out;
}

void Camera::Reflect(FieldTable<Camera>& f) {
    // These values repeat the initialisers in the header, so change both together.
    f.Add("fieldOfView", &Camera::fieldOfView, 60.f)
        .Add("nearClipPlane", &Camera::nearClipPlane, 0.3f)
        .Add("farClipPlane", &Camera::farClipPlane, 1000.f)
        .Add("cullingMask", &Camera::cullingMask, -1)
        .Add("clearFlags", &Camera::clearFlags, CameraClearFlags::Skybox)
        .Add("backgroundColor", &Camera::backgroundColor, Color{0.192f, 0.302f, 0.475f, 0.f})
        .Add("depth", &Camera::depth, 0.f)
        .Add("targetTexture", &Camera::targetTexture)
        .Add("rect", &Camera::rect, Rect{0.f, 0.f, 1.f, 1.f})
        .Add("layerCullSpherical", &Camera::layerCullSpherical, false)
        .Add("allowHDR", &Camera::allowHDR, false)
        .AddProperty<std::vector<float>>("layerCullDistances", &Camera::layerCullDistanceList,
                                         &Camera::SetLayerCullDistanceList, std::vector<float>{});
}

}  // namespace eng
