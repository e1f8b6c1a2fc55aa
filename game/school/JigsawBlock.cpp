/*
 * Moves a block along the board under the dragging pointer, lands it on the surface behind it at
 * release, and locks it once its local x and y are close enough to those of its target. The
 * pointer handlers just forward to BeginDrag, Follow and Drop, so the same steps can be driven
 * without pointer events. Follow and Drop do nothing once the block is locked. Results go out
 * through the static events of InteractableJigsaw, so a block holds no reference to its board.
 */
#include "game/school/JigsawBlock.h"

#include "engine/core/Layers.h"
#include "engine/core/Reflection.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/time/tween/TransformTweens.h"
#include "engine/ui/EventData.h"
#include "game/framework/EventManager.h"
#include "game/school/DragSnap.h"
#include "game/school/InteractableJigsaw.h"

namespace game {

void JigsawBlock::Start() {
    startRot = transform().localEulerAngles().y;
}

void JigsawBlock::OnBeginDrag(eng::PointerEventData&) {
    BeginDrag();
}

void JigsawBlock::OnDrag(eng::PointerEventData& e) {
    Follow(e.position);
}

void JigsawBlock::OnEndDrag(eng::PointerEventData&) {
    Drop();
}

void JigsawBlock::BeginDrag() {
    // Also for a locked block: the first touch of any block ends the hint.
    EventManager::Haptics::PlayHaptic.Raise(GameHaptic::LightImpact);
    InteractableJigsaw::OnBlockDrag.RaiseIfHeard();
}

void JigsawBlock::FloatOff() {
    eng::Vector3 local = transform().localPosition();
    local.z += kFloat;
    transform().SetLocalPosition(local);
}

void JigsawBlock::Follow(eng::Vector2 screen) {
    if (isLocked) return;
    eng::Vector3 hit;
    if (!DragSnap::PointerHit(cam.Get(), screen, eng::Layers::GetMask({"InteractableLayer"}), kDragReach,
                              hit))
        return;
    transform().SetPosition(hit);
    FloatOff();
    // The angle shrinks with the distance left: with startRot at 90, a block 0.5 away is given 45,
    // and at its place 0, the rotation Place ends on.
    if (eng::Transform* place = targetPos.Get())
        DragSnap::TurnLocalY(transform(),
                             startRot * DragSnap::FlatDistance(transform().position(), place->position()));
}

void JigsawBlock::Drop() {
    if (isLocked) return;
    eng::Vector3 back = -transform().forward();
    if (glm::length(back) > 0.f) back = glm::normalize(back);
    eng::RaycastHit hit;
    const eng::Vector3 from = transform().position() - eng::Vector3{0.f, 0.f, kDropBehind};
    // A miss leaves the block floating where it was let go, with no check raised.
    if (!eng::Physics::Raycast(from, back, hit, kDropReach, DragSnap::SurfaceLayers())) return;
    transform().SetPosition(hit.point);
    FloatOff();
    // A listener may lock this block during the check, hence the second look at isLocked.
    InteractableJigsaw::CheckCompletion.RaiseIfHeard();
    if (!isLocked && IsSorted()) Place();
}

bool JigsawBlock::IsSorted() const {
    const eng::Transform* place = targetPos.Get();
    if (!place) return false;
    const eng::Vector3 a = transform().localPosition(), b = place->localPosition();
    // z is left out because the float offset would count as distance. Offsets of 0.02 and 0.02
    // give about 0.028 and snap; 0.02 and 0.03 give about 0.036 and don't.
    return glm::length(eng::Vector2{a.x - b.x, a.y - b.y}) < kSnapTolerance;
}

void JigsawBlock::Place() {
    // Locked before the tweens start, so a further drag can't pull the block away from them.
    isLocked = true;
    if (eng::Transform* place = targetPos.Get()) eng::DOMove(transform(), place->position(), kPlaceSeconds);
    eng::Ref<JigsawBlock> self = this;
    eng::DOLocalRotate(transform(), eng::Vector3{0.f}, kPlaceSeconds).OnComplete([self] {
        if (self) InteractableJigsaw::PlayStars.RaiseIfHeard(self->starPos.Get());
    });
    EventManager::Sounds::PlaySoundOneShotEnum.Raise(SoundEffect::Success2, 1.f);
    EventManager::Haptics::PlayHaptic.Raise(GameHaptic::Success);
}

void JigsawBlock::Reflect(eng::FieldTable<JigsawBlock>& f) {
    f.Add("starPos", &JigsawBlock::starPos)
        .Add("cam", &JigsawBlock::cam)
        .Add("targetPos", &JigsawBlock::targetPos)
        .Add("startRot", &JigsawBlock::startRot, 0.f)
        .Add("isLocked", &JigsawBlock::isLocked, false);
}

}  // namespace game
