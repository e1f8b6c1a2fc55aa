/*
 * Stateless helpers built on physics casts and transform edits. PointerHit and Settle report a
 * miss by returning false, and then leave the output point or the piece's position as it was.
 */
#include "game/school/DragSnap.h"

#include "engine/core/Layers.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"

namespace game::DragSnap {

namespace {
constexpr float kFootprintShare = 0.75f;
constexpr float kBoxHalfHeight = 0.00075f;
}  // namespace

uint32_t SurfaceLayers() {
    return eng::Layers::GetMask({"InteractableLayer", "InteractableProps"});
}

bool PointerHit(const eng::Camera* cam, eng::Vector2 screen, uint32_t layers, float reach,
                eng::Vector3& point) {
    if (!cam) return false;
    eng::RaycastHit hit;
    if (!eng::Physics::Raycast(cam->ScreenPointToRay({screen.x, screen.y, 0.f}), hit, reach, layers))
        return false;
    point = hit.point;
    return true;
}

bool Settle(eng::Transform& piece, const eng::Collider* col, eng::RaycastHit& hit) {
    const eng::Vector3 extents = col ? col->bounds().extents : eng::Vector3{0.f};
    // Extents are already half sizes, so an extent of 0.04 gives a box half-width of 0.03. Without
    // a collider the box shrinks to a thin vertical sliver under the piece.
    const eng::Vector3 half{kFootprintShare * extents.x, kBoxHalfHeight, kFootprintShare * extents.z};
    const eng::Vector3 from = piece.position() - eng::Vector3{0.f, kSettleBelow, 0.f};
    if (!eng::Physics::BoxCast(from, half, {0.f, -1.f, 0.f}, hit, piece.rotation(), kSettleReach,
                               SurfaceLayers()))
        return false;
    eng::Vector3 p = piece.position();
    // The height comes from the hit, not from the cast's start: a piece at y = 1 casts from 0.992,
    // and a surface at 0.9 leaves it at 0.902.
    p.y = hit.point.y + kSettleLift;
    piece.SetPosition(p);
    return true;
}

float FlatDistance(eng::Vector3 a, eng::Vector3 b) {
    return glm::length(eng::Vector2{a.x - b.x, a.z - b.z});
}

void TurnLocalY(eng::Transform& t, float degrees) {
    eng::Vector3 e = t.localEulerAngles();
    // An absolute angle, not an increment, so repeated calls with the same value do not add up.
    e.y = degrees;
    t.SetLocalEulerAngles(e);
}

}  // namespace game::DragSnap
