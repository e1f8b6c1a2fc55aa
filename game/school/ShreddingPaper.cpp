/*
 * Moves a sheet by casting a ray from the camera through the finger, and on release either locks
 * it into its slot or tweens it back to the pose recorded in Start. The pointer handlers only
 * forward to BeginDrag, DragTo and IsPlaced, and isLocked, set when the sheet snaps, makes later
 * drags do nothing.
 */
#include "game/school/ShreddingPaper.h"

#include "engine/core/Layers.h"
#include "engine/core/Reflection.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/time/tween/TransformTweens.h"
#include "engine/time/tween/Tween.h"
#include "engine/ui/EventData.h"
#include "game/framework/EventManager.h"

namespace game {

void ShreddingPaper::Start() {
    // The rest pose mixes spaces, local for the rotation and world for the position; DragTo and
    // IsPlaced read both in those same spaces.
    startRot = transform().localEulerAngles();
    startPos = transform().position();
}

void ShreddingPaper::BeginDrag() {
    if (isLocked) return;
    EventManager::Haptics::PlayHaptic.RaiseIfHeard(GameHaptic::LightImpact);
}

void ShreddingPaper::DragTo(eng::Vector2 screen) {
    eng::Camera* c = cam.Get();
    eng::Transform* slot = targetPos.Get();
    if (isLocked || !c) return;
    eng::RaycastHit hit;
    const eng::Ray ray = c->ScreenPointToRay({screen.x, screen.y, 0.f});
    if (!eng::Physics::Raycast(ray, hit, kReach, eng::Layers::GetMask({"InteractableLayer"}))) return;
    transform().SetPosition(hit.point);
    const eng::Vector3 p = transform().position();
    // The sheet takes the rotation of the nearer end: 0.3 from the slot and 0.5 from the start
    // gives the slot's angles. A tie also goes to the slot, and without a slot the start's angles
    // stay.
    const bool nearerStart = !slot || glm::length(p - slot->position()) > glm::length(p - startPos);
    transform().SetLocalEulerAngles(nearerStart ? startRot : slot->localEulerAngles());
}

bool ShreddingPaper::IsPlaced() {
    eng::Transform* slot = targetPos.Get();
    // A spring-back from an earlier release may still be running, and it would pull against the
    // tweens started below.
    eng::Tween::Kill(transform());
    if (slot && glm::length(transform().position() - slot->position()) < kSnapDistance) {
        isLocked = true;
        eng::DOMove(transform(), slot->position(), kMoveSeconds);
        eng::DOLocalRotate(transform(), slot->localEulerAngles(), kMoveSeconds, eng::RotateMode::Fast)
            .OnComplete([] { EventManager::Sounds::PlaySoundOneShotEnum.Raise(SoundEffect::Success2, 1.f); });
        return true;
    }
    eng::DOMove(transform(), startPos, kMoveSeconds);
    eng::DOLocalRotate(transform(), startRot, kMoveSeconds);
    return false;
}

void ShreddingPaper::OnBeginDrag(eng::PointerEventData&) {
    BeginDrag();
}

void ShreddingPaper::OnDrag(eng::PointerEventData& e) {
    DragTo(e.position);
}

void ShreddingPaper::OnEndDrag(eng::PointerEventData&) {
    // IsPlaced doesn't test the lock itself, so without this check letting go of a placed sheet
    // would snap it and play its sound again.
    if (!isLocked) IsPlaced();
}

void ShreddingPaper::Reflect(eng::FieldTable<ShreddingPaper>& f) {
    f.Add("cam", &ShreddingPaper::cam).Add("targetPos", &ShreddingPaper::targetPos);
}

}  // namespace game
