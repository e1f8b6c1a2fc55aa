/*
 * Turns a pointer drag into a new sibling index for a book. BeginDrag fixes the drag plane and the
 * reference z, each DragTo slides the book along its row's local z and hands that z to TryPlace,
 * and EndDrag compares the final index with the two right ones. The slot rules live behind the
 * static hooks of InteractableBooksOrganizer, and a query nobody answers counts as a refusal.
 */
#include "game/school/BookDrag.h"

#include <cmath>

#include "engine/core/Reflection.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/ui/EventData.h"
#include "game/framework/EventManager.h"
#include "game/school/ClassHooks.h"
#include "game/school/InteractableBooksOrganizer.h"

namespace game {

void BookDrag::Awake() {
    parent = transform().parent();
}

float BookDrag::Height() const {
    const eng::Collider* c = col.Get();
    return c ? c->bounds().size().y : 0.f;
}

bool BookDrag::Intersect(const eng::Ray& ray, const DragPlane& plane, eng::Vector3& point) {
    const float facing = glm::dot(ray.direction, plane.normal);
    if (std::fabs(facing) < 1e-6f) return false;
    // Distance along the ray to the plane: from x = 5 looking along -x at a plane through x = 0
    // with normal +x, facing is -1 and the distance is -5 / -1 = 5.
    const float distance = glm::dot(plane.point - ray.origin, plane.normal) / facing;
    if (distance <= 0.f) return false;
    point = ray.GetPoint(distance);
    return true;
}

void BookDrag::BeginDrag() {
    lastPosZ = transform().localPosition().z;
    // The plane faces world x and stays where the book was at the start, so the book's own
    // movement during the drag does not shift the hits.
    dragPlane = {transform().position(), {1.f, 0.f, 0.f}};
}

void BookDrag::DragTo(eng::Vector2 screen) {
    eng::Camera* c = cam.Get();
    eng::Transform* row = parent.Get();
    eng::Vector3 hit;
    if (c && row && Intersect(c->ScreenPointToRay({screen.x, screen.y, 0.f}), dragPlane, hit)) {
        eng::Vector3 local = transform().localPosition();
        local.z = row->InverseTransformPoint(hit).z;
        transform().SetLocalPosition(local);
    }
    TryPlace(transform().localPosition().z);
}

void BookDrag::TryPlace(float z) {
    eng::Transform* row = parent.Get();
    if (!row) return;
    const int count = row->childCount();
    auto& ask = InteractableBooksOrganizer::CanPlaceBook;
    int found = -1;
    // The first slot that gets a yes wins, so the scan order matters: towards greater z it runs
    // from index 0 up, otherwise (an unchanged z included) from the last index down.
    if (z > lastPosZ) {
        for (int i = 0; i < count && found < 0; ++i)
            if (AskOrNone(ask, i, z, 1)) found = i;
    } else {
        for (int i = count - 1; i >= 0 && found < 0; --i)
            if (AskOrNone(ask, i, z, -1)) found = i;
    }
    if (found < 0) return;
    transform().SetSiblingIndex(found);
    InteractableBooksOrganizer::RefreshLayout.RaiseIfHeard();
    // Moves only on an accepted slot, so the direction is measured from the last placement, not
    // the last pointer event. After a placement at 0.2, going to 0.5 without a slot and back to
    // 0.4 still scans upwards.
    lastPosZ = z;
}

void BookDrag::EndDrag() {
    const int at = transform().GetSiblingIndex();
    if (at == targetIndex || at == alternateIndex) {
        InteractableBooksOrganizer::PlayGlow.RaiseIfHeard(glowPos.Get());
        EventManager::Sounds::PlaySoundOneShotEnum.Raise(SoundEffect::Success2, 1.f);
    }
    InteractableBooksOrganizer::RefreshLayout.RaiseIfHeard();
    AskOrNone(InteractableBooksOrganizer::CheckSorting);
}

void BookDrag::OnBeginDrag(eng::PointerEventData&) {
    BeginDrag();
}

void BookDrag::OnDrag(eng::PointerEventData& e) {
    DragTo(e.position);
}

void BookDrag::OnEndDrag(eng::PointerEventData&) {
    EndDrag();
}

void BookDrag::Reflect(eng::FieldTable<BookDrag>& f) {
    f.Add("parent", &BookDrag::parent)
        .Add("glowPos", &BookDrag::glowPos)
        .Add("col", &BookDrag::col)
        .Add("targetIndex", &BookDrag::targetIndex, 0)
        .Add("alternateIndex", &BookDrag::alternateIndex, 0)
        .Add("cam", &BookDrag::cam);
}

}  // namespace game
