/*
 * Casts a pointer ray at the graphics the UI system's snapshot lists for this object's canvas and
 * appends one result per graphic hit. Nothing is sorted here; each result carries the sorting
 * order, draw depth and camera data needed to rank it. Snapshot entries hold refs, so the live
 * graphic is checked again before its quad is tested.
 */
#include "engine/ui/GraphicRaycaster.h"

#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UISystem.h"
#include "engine/ui/UiGeometry.h"

namespace eng {

Camera* GraphicRaycaster::eventCamera() const {
    Canvas* c = gameObject().GetComponent<Canvas>();
    return c ? c->eventCamera() : nullptr;
}

void GraphicRaycaster::Raycast(const PointerEventData& pointer, std::vector<RaycastResult>& results) {
    Canvas* canvas = gameObject().GetComponent<Canvas>();
    if (!canvas || !canvas->isActiveAndEnabled()) return;
    const UiSnapshot& snap = world().System<UISystem>().Snapshot();
    const UiCanvasEntry* entry = snap.Find(*canvas);
    if (!entry || entry->graphics.empty()) return;
    bool overlay = canvas->drawsAsOverlay();
    Camera* cam = overlay ? nullptr : canvas->eventCamera();
    // An overlay canvas is hit without a camera, but any other canvas needs one to build the ray.
    if (!overlay && !cam) return;
    Ray ray = UiGeometry::PointerRay(pointer.position, cam);
    int sorting = canvas->effectiveSortingOrder();
    for (const UiGraphicEntry& g : entry->graphics) {
        Graphic* graphic = g.ref.Get();
        if (!graphic || !graphic->raycastTarget || !graphic->isActiveAndEnabled()) continue;
        float distance;
        Vector3 point;
        if (!UiGeometry::RayHitsQuad(g.corners, ray, distance, point)) continue;
        // A quad hit still counts for nothing when the graphic's group lets raycasts through or
        // the ray falls outside its clips.
        if (!snap.BlocksRaycasts(g.group) || !snap.InsideClips(g.clip, ray)) continue;
        RaycastResult r;
        r.gameObject = Ref<SceneObject>(&graphic->gameObject());
        r.module = Ref<BaseRaycaster>(this);
        // Overlay hits all report distance 0, so distance cannot rank them against each other.
        r.distance = overlay ? 0.f : distance;
        r.overlay = overlay;
        r.hasCamera = cam != nullptr;
        r.cameraDepth = cam ? cam->depth : 0.f;
        r.sortingOrder = sorting;
        r.depth = g.depth;
        r.screenPosition = pointer.position;
        r.worldPosition = point;
        r.worldNormal = -graphic->transform().forward();
        results.push_back(std::move(r));
    }
}

}  // namespace eng
