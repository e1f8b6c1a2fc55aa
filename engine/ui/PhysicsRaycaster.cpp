/*
 * Turns a pointer position into at most one result, the collider hit by the camera's ray through
 * that point. The result is appended, so entries already in the list stay. Without an active,
 * enabled Camera on the same object, or with the pointer outside its pixel rect, nothing is added.
 */
#include "engine/ui/PhysicsRaycaster.h"

#include "engine/core/Reflection.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"

namespace eng {

Camera* PhysicsRaycaster::eventCamera() const {
    Camera* c = gameObject().GetComponent<Camera>();
    return c && c->isActiveAndEnabled() ? c : nullptr;
}

void PhysicsRaycaster::Raycast(const PointerEventData& pointer, std::vector<RaycastResult>& results) {
    Camera* cam = eventCamera();
    if (!cam) return;
    Rect viewport = cam->pixelRect();
    if (!viewport.Contains(pointer.position)) return;
    Ray ray = cam->ScreenPointToRay(Vector3{pointer.position, 0.f});
    float reach = maxRayDistance > 0.f ? maxRayDistance : cam->farClipPlane - cam->nearClipPlane;
    // A layer must be set in both masks. The default eventMask of -1 has every bit set, which
    // leaves the choice to the camera's culling mask.
    uint32_t mask = static_cast<uint32_t>(eventMask) & static_cast<uint32_t>(cam->cullingMask);
    RaycastHit hit;
    if (!Physics::Raycast(ray, hit, reach, mask) || !hit.collider) return;
    RaycastResult r;
    r.gameObject = Ref<SceneObject>(&hit.collider->gameObject());
    r.module = Ref<BaseRaycaster>(this);
    r.distance = hit.distance;
    r.hasCamera = true;
    r.cameraDepth = cam->depth;
    r.screenPosition = pointer.position;
    r.worldPosition = hit.point;
    r.worldNormal = hit.normal;
    results.push_back(std::move(r));
}

void PhysicsRaycaster::Reflect(FieldTable<PhysicsRaycaster>& f) {
    f.Add("eventMask", &PhysicsRaycaster::eventMask, -1);
    f.Add("maxRayDistance", &PhysicsRaycaster::maxRayDistance, 0.f);
}

}  // namespace eng
