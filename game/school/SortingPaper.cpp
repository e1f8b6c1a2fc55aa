/*
 * Drags a sheet over the layers in raycastLayer and, on release, works out its height in the stack
 * from whatever it settled on. When that height equals targetIndex and the sorter agrees, the
 * sheet locks and the sorter is asked to check the whole stack. movementLocked is both the drag
 * lock and the answer isSorted gives, so it must be set before that check.
 */
#include "game/school/SortingPaper.h"

#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/ui/EventData.h"
#include "game/framework/EventManager.h"
#include "game/school/DragSnap.h"
#include "game/school/InteractablePaperSort.h"

namespace game {

void SortingPaper::Start() {
    startRot = transform().localEulerAngles().y;
}

void SortingPaper::OnEnable() {
    // Enabling the object again frees a sheet that was locked earlier.
    movementLocked = false;
}

void SortingPaper::OnBeginDrag(eng::PointerEventData&) {
    BeginDrag();
}

void SortingPaper::OnDrag(eng::PointerEventData& e) {
    Follow(e.position);
}

void SortingPaper::OnEndDrag(eng::PointerEventData&) {
    Drop();
}

void SortingPaper::BeginDrag() {
    EventManager::Haptics::PlayHaptic.Raise(GameHaptic::LightImpact);
    InteractablePaperSort::OnPaperDrag.RaiseIfHeard();
}

void SortingPaper::Follow(eng::Vector2 screen) {
    if (movementLocked) return;
    eng::Vector3 hit;
    if (!DragSnap::PointerHit(cam.Get(), screen, static_cast<uint32_t>(raycastLayer), kFollowReach, hit))
        return;
    transform().SetPosition(hit + eng::Vector3{0.f, kFollowLift, 0.f});
    // The turn fades out towards the pile: a startRot of 30 gives 15 at distance 0.5 and 0 right
    // over it.
    if (eng::Transform* pile = targetPos.Get())
        DragSnap::TurnLocalY(transform(),
                             startRot * DragSnap::FlatDistance(transform().position(), pile->position()));
}

void SortingPaper::Drop() {
    if (movementLocked) return;
    eng::RaycastHit hit;
    // When nothing is found to settle on, currentIndex keeps the value of the last settled drop.
    if (!DragSnap::Settle(transform(), col.Get(), hit)) return;
    const SortingPaper* under =
        hit.collider ? hit.collider->gameObject().GetComponent<SortingPaper>() : nullptr;
    // Landing on a sheet of height 1 gives 2; landing on anything that isn't a sheet gives 0. The
    // height is stored even if the sheet is then refused, because a sheet dropped on this one
    // counts from it. The sorter is asked only when the height already matches.
    currentIndex = under ? under->currentIndex + 1 : 0;
    // With no sorter there to ask, the sheet is not accepted.
    if (currentIndex != targetIndex || !AskOrNone(InteractablePaperSort::CanPlacePaper, this)) return;
    EventManager::Sounds::PlaySoundOneShotEnum.Raise(SoundEffect::Success2, 1.f);
    // Locked before CheckSorting, so a listener that reads isSorted during the call already counts
    // this sheet.
    movementLocked = true;
    AskOrNone(InteractablePaperSort::CheckSorting);
    EventManager::Haptics::PlayHaptic.Raise(GameHaptic::Success);
}

void SortingPaper::Reflect(eng::FieldTable<SortingPaper>& f) {
    f.Add("col", &SortingPaper::col)
        .Add("targetIndex", &SortingPaper::targetIndex, 0)
        .Add("currentIndex", &SortingPaper::currentIndex, 0)
        .Add("raycastLayer", &SortingPaper::raycastLayer, 0)
        .Add("cam", &SortingPaper::cam)
        .Add("targetPos", &SortingPaper::targetPos)
        .Add("startRot", &SortingPaper::startRot, 0.f)
        .Add("movementLocked", &SortingPaper::movementLocked, false);
}

}  // namespace game
