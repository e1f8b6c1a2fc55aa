/*
 * Drags a brush over the surfaces under the finger and asks the table for a check once it has
 * settled after release. The check is meant to come back through IsSorted, which not only answers
 * but also places a brush that lies on its line. Place sets isLocked, and from then on Follow,
 * BeginDrag and Drop return at once.
 */
#include "game/school/SortingBrush.h"

#include "engine/core/Reflection.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/time/tween/TransformTweens.h"
#include "engine/ui/EventData.h"
#include "game/framework/EventManager.h"
#include "game/school/DragSnap.h"
#include "game/school/InteractableBrushSort.h"

namespace game {

void SortingBrush::Start() {
    startRot = transform().localEulerAngles().y;
}

void SortingBrush::OnPointerDown(eng::PointerEventData& e) {
    // The brush jumps to the finger on the press itself, before any drag has begun.
    Follow(e.position);
}

void SortingBrush::OnBeginDrag(eng::PointerEventData&) {
    BeginDrag();
}

void SortingBrush::OnDrag(eng::PointerEventData& e) {
    Follow(e.position);
}

void SortingBrush::OnEndDrag(eng::PointerEventData&) {
    Drop();
}

void SortingBrush::Follow(eng::Vector2 screen) {
    if (isLocked) return;
    eng::Vector3 hit;
    if (!DragSnap::PointerHit(cam.Get(), screen, DragSnap::SurfaceLayers(), kFollowReach, hit)) return;
    transform().SetPosition(hit + eng::Vector3{0.f, kFollowLift, 0.f});
    eng::Transform* place = targetPos.Get();
    if (!place) return;
    // With the place at x = 1 the turn is measured from x = 0.8. The angle passed on is startRot
    // times that distance, so a startRot of 40 gives 20 at distance 0.5 and 0 at the turn point
    // itself.
    const eng::Vector3 turnPoint = place->position() - eng::Vector3{kTurnPointOffset, 0.f, 0.f};
    DragSnap::TurnLocalY(transform(), startRot * DragSnap::FlatDistance(transform().position(), turnPoint));
}

void SortingBrush::BeginDrag() {
    if (isLocked) return;
    EventManager::Haptics::PlayHaptic.Raise(GameHaptic::LightImpact);
    InteractableBrushSort::OnBrushDrag.RaiseIfHeard();
}

void SortingBrush::Drop() {
    if (isLocked) return;
    eng::RaycastHit hit;
    // A brush that finds nothing to settle on asks for no check.
    if (!DragSnap::Settle(transform(), col.Get(), hit)) return;
    InteractableBrushSort::CheckSorting.RaiseIfHeard();
}

bool SortingBrush::IsSorted() {
    if (isLocked) return true;
    eng::Transform* place = targetPos.Get();
    // Just z counts, however far off the brush is in x: z = 1.02 against a place at 1.00 passes,
    // 1.05 does not. Without a place the brush can't be sorted.
    if (!place || std::abs(transform().position().z - place->position().z) >= kSnapTolerance) return false;
    Place();
    return true;
}

void SortingBrush::Place() {
    // Locked before the tweens start, so a finger still on the brush can't drag it away while it
    // glides home.
    isLocked = true;
    if (eng::Transform* place = targetPos.Get()) eng::DOMove(transform(), place->position(), kPlaceSeconds);
    // The callback runs kPlaceSeconds later, when the brush may be gone, so it holds a Ref and
    // tests it first. The sound and stars wait for that moment, while the haptic below fires at
    // once.
    eng::Ref<SortingBrush> self = this;
    eng::DORotate(transform(), eng::Vector3{0.f}, kPlaceSeconds).OnComplete([self] {
        if (!self) return;
        EventManager::Sounds::PlaySoundOneShotEnum.Raise(SoundEffect::Success2, 1.f);
        InteractableBrushSort::PlayStars.RaiseIfHeard(self->starPos.Get());
    });
    EventManager::Haptics::PlayHaptic.Raise(GameHaptic::Success);
}

void SortingBrush::Reflect(eng::FieldTable<SortingBrush>& f) {
    f.Add("col", &SortingBrush::col)
        .Add("cam", &SortingBrush::cam)
        .Add("targetPos", &SortingBrush::targetPos)
        .Add("startRot", &SortingBrush::startRot, 0.f)
        .Add("starPos", &SortingBrush::starPos)
        .Add("isLocked", &SortingBrush::isLocked, false);
}

}  // namespace game
