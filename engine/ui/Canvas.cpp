/*
 * Finds the canvas that governs a piece of UI and fits root screen-space canvases to the screen or
 * to their camera. The queries for root, sorting order, overlay state and event camera climb the
 * transform parents through ParentCanvas on each call and cache nothing, so reparenting or
 * disabling a canvas shows at once. Placement settles the scale factor first, then derives size,
 * scale, rotation and position from it and writes them to the RectTransform. OnEnable registers
 * with the UI system and places the canvas immediately.
 */
#include "engine/ui/Canvas.h"

#include "engine/core/Reflection.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/UISystem.h"

namespace eng {

void Canvas::SetScaleFactor(float f) {
    // Zero, negative and NaN all fail the comparison and become 1, because PlaceAsRoot divides the
    // screen size by this factor.
    _scaleFactor = f > 0.f ? f : 1.f;
}

Canvas* Canvas::ParentCanvas() const {
    // Starts at the parent, so a canvas never finds itself. Disabled or inactive canvases are
    // passed over, which lets a canvas below one act as a root.
    for (Transform* t = transform().parent(); t; t = t->parent())
        for (Canvas* c : t->gameObject().GetComponents<Canvas>())
            if (c->isActiveAndEnabled()) return c;
    return nullptr;
}

bool Canvas::isRootCanvas() const {
    return ParentCanvas() == nullptr;
}

Canvas& Canvas::rootCanvas() {
    Canvas* c = this;
    while (Canvas* p = c->ParentCanvas())
        c = p;
    return *c;
}

int Canvas::effectiveSortingOrder() const {
    const Canvas* c = this;
    // Climbs until a canvas overrides or has no parent. With root order 0, a middle canvas
    // overriding with 5 and a plain canvas inside it, the innermost one gets 5.
    while (!(c->overrideSorting)) {
        Canvas* p = c->ParentCanvas();
        if (!p) break;
        c = p;
    }
    return c->sortingOrder;
}

bool Canvas::drawsAsOverlay() const {
    const Canvas& root = const_cast<Canvas*>(this)->rootCanvas();
    return root.renderMode == RenderMode::ScreenSpaceOverlay ||
           (root.renderMode == RenderMode::ScreenSpaceCamera && !root.worldCamera.Get());
}

Camera* Canvas::eventCamera() const {
    const Canvas& root = const_cast<Canvas*>(this)->rootCanvas();
    if (root.drawsAsOverlay()) return nullptr;
    if (Camera* c = root.worldCamera.Get()) return c;
    // A camera canvas without a camera has already returned as an overlay, so only world space
    // reaches the fallback.
    return root.renderMode == RenderMode::WorldSpace ? Camera::main() : nullptr;
}

void Canvas::Awake() {
    RectTransform::Ensure(gameObject());
}

void Canvas::OnEnable() {
    world().System<UISystem>().Register(*this);
    UpdateRootPlacement();
}

void Canvas::OnDisable() {
    if (auto* s = world().TrySystem<UISystem>()) s->Unregister(*this);
}

void Canvas::UpdateRootPlacement() {
    if (isRootCanvas()) PlaceAsRoot();
}

void Canvas::PlaceAsRoot() {
    if (renderMode == RenderMode::WorldSpace) return;
    // Must run before the size is computed, since both size and scale use the factor. With the
    // scaler disabled or absent, the last factor set stays in force.
    if (auto* scaler = gameObject().GetComponent<CanvasScaler>(); scaler && scaler->enabled())
        SetScaleFactor(scaler->ComputeScaleFactor());
    RectTransform& rt = rectTransform();
    Camera* cam = renderMode == RenderMode::ScreenSpaceCamera ? worldCamera.Get() : nullptr;
    Vector2 screen = cam ? Vector2{float(cam->pixelWidth()), float(cam->pixelHeight())}
                         : Vector2{float(Screen::width()), float(Screen::height())};
    // A 1920x1080 screen at factor 2 gives a 960x540 rect, which the scale of 2 stretches back
    // over 1920x1080 pixels.
    Vector2 size = screen / _scaleFactor;
    Vector3 position{screen * 0.5f, 0.f};
    Quaternion rotation = QuaternionIdentity();
    float scale = _scaleFactor;
    if (cam) {
        // The canvas plane sits planeDistance ahead, scaled so canvas pixels cover screen pixels exactly.
        Transform& ct = cam->transform();
        Vector3 forward = ct.forward();
        auto onPlane = [&](Vector2 sp) {
            Ray r = cam->ScreenPointToRay(Vector3{sp, 0.f});
            float along = glm::dot(r.direction, forward);
            // Ray length at which the depth along forward equals planeDistance. A ray from the
            // camera position with along 0.5 and planeDistance 100 needs t = 200. The divisor 1
            // avoids dividing by zero for a ray perpendicular to forward.
            float t =
                (planeDistance - glm::dot(r.origin - ct.position(), forward)) / (along != 0.f ? along : 1.f);
            return r.GetPoint(t);
        };
        Vector3 bottom = onPlane({screen.x * 0.5f, 0.f}), top = onPlane({screen.x * 0.5f, screen.y});
        position = onPlane(screen * 0.5f);
        rotation = ct.rotation();
        // World height per screen pixel, times the factor. If 1000 pixels span 20 world units at
        // factor 2, the scale is 0.04, and the rect's 500 units cover 20 again.
        scale = glm::length(top - bottom) / screen.y * _scaleFactor;
    }
    // Each write happens only on a difference, so an unchanged canvas leaves its transform alone.
    // The anchored position passes through as it is because SetPosition has the last word on
    // placement.
    if (rt.anchorMin() != Vector2{0.f} || rt.anchorMax() != Vector2{0.f} || rt.pivot() != Vector2{0.5f} ||
        rt.sizeDelta() != size)
        rt.Set(Vector2{0.f}, Vector2{0.f}, rt.anchoredPosition(), size, Vector2{0.5f});
    if (rt.localScale() != Vector3{scale}) rt.SetLocalScale(Vector3{scale});
    if (rt.rotation() != rotation) rt.SetRotation(rotation);
    if (rt.position() != position) rt.SetPosition(position);
}

void Canvas::Reflect(FieldTable<Canvas>& f) {
    f.Add("renderMode", &Canvas::renderMode, RenderMode::ScreenSpaceOverlay);
    f.Add("worldCamera", &Canvas::worldCamera);
    f.Add("planeDistance", &Canvas::planeDistance, 100.f);
    f.Add("sortingOrder", &Canvas::sortingOrder, 0);
    f.Add("overrideSorting", &Canvas::overrideSorting, false);
}

}  // namespace eng
