/*
 * Runs the pinning of a flyer as one timed tween sequence and clears the board afterwards with a
 * separate delayed call. Arm shows the empty board and makes it targetable; using it with a flyer
 * locks input, hides the interaction UI and starts both timers. EndPinning undoes that lock,
 * either as the sequence's last step or from OnDisable. The two tween handles are the shared
 * state: _pinning marks a lock still to be released, _clear the pending hiding of board and
 * poster.
 */
#include "game/household/InteractableNoticeBoard.h"

#include "engine/core/Reflection.h"
#include "engine/render/ParticleSystem.h"
#include "engine/time/tween/TransformTweens.h"
#include "engine/time/tween/Tween.h"
#include "game/framework/EventManager.h"
#include "game/household/ApplianceFrame.h"
#include "game/household/ChoreEffects.h"
#include "game/household/TaskHooks.h"
#include "game/interaction/BasePickableObject.h"
#include "game/interaction/ItemType.h"
#include "game/player/PlayerLook.h"

namespace game {

bool InteractableNoticeBoard::ConcernsTask(const Task& task) {
    return TaskHooks::FirstStepUsesFirstRequired(task, *this);
}

void InteractableNoticeBoard::Arm(const Task& /*task*/) {
    // The clear of an earlier pinning would hide the board in the middle of this task.
    _clear.Kill();
    if (eng::SceneObject* b = board.Get()) b->SetActive(true);
    if (eng::SceneObject* p = poster.Get()) p->SetActive(false);
    ChoreEffects::SetTargetable(gameObject(), true);
}

// Other items and an empty hand fall through without any effect; even the base action is reached
// only by way of FlyerInteraction.
void InteractableNoticeBoard::InteractionAction(IPickable* pickable) {
    if (pickable && pickable->ItemType() == ItemType::Flyer) FlyerInteraction(*pickable);
}

// Timeline from the call: the camera turns at 0 s, the poster takes off at 0.25 s, lands with
// particles at 0.25 + 0.5 = 0.75 s, and the player is released at 1.75 s.
void InteractableNoticeBoard::FlyerInteraction(IPickable& flyer) {
    EventManager::UI::HideInteractionUI.Raise();
    EventManager::InputEvents::DisableInput.Raise();
    EventManager::Sounds::PlaySoundOneShotEnum.Raise(effect, 1.f);
    BaseInteractable::InteractionAction(&flyer);
    if (isInteractionEndPoint) flyer.Transform().gameObject().SetActive(false);

    // The landing pose is read now because FlyPoster later moves the poster itself to the hand.
    // Without a poster the zeros are never used, as FlyPoster returns before reaching them.
    eng::Transform* posterPose = poster ? &poster->transform() : nullptr;
    const eng::Vector3 place = posterPose ? posterPose->position() : eng::Vector3{0.f};
    const eng::Vector3 euler = posterPose ? posterPose->eulerAngles() : eng::Vector3{0.f};
    eng::Ref<InteractableNoticeBoard> self(this);
    const eng::Transform* look = lookAtTarget.Get();
    // Worked out up front and captured by value, so the camera callback needs nothing from the
    // board. Without a look-at target the board's own position is raised by 0.8 instead.
    const eng::Vector3 lookAt =
        (look ? look->position() : transform().position()) + eng::Vector3{0.f, kLookRaise, 0.f};
    _pinning = eng::Tween::Sequence()
                   .InsertCallback(
                       0.f, [lookAt] { PlayerLook::LookAtTarget(lookAt, kTurnSeconds, {}, kTurnSeconds); })
                   .InsertCallback(kFlyStart,
                                   [self, place, euler] {
                                       if (self) self->FlyPoster(place, euler);
                                   })
                   .InsertCallback(kFlyStart + kFlySeconds,
                                   [self] {
                                       if (self) ChoreEffects::Play(self->particles);
                                   })
                   .InsertCallback(kSequenceSeconds,
                                   [self] {
                                       if (self) self->EndPinning();
                                   })
                   .SetTarget(*this);
    // The 30 s run from the start of the pinning, so the poster stays up about 28 s after the
    // player is released.
    ResetBoard();
}

void InteractableNoticeBoard::FlyPoster(eng::Vector3 place, eng::Vector3 euler) {
    eng::SceneObject* p = poster.Get();
    EventManager::Sounds::PlaySoundOneShotEnum.Raise(SoundEffect::Swoosh, 1.f);
    // The swoosh is heard even without a poster; only the flight is skipped.
    if (!p) return;
    p->SetActive(true);
    eng::Transform& t = p->transform();
    // Still in the hand (no end point), the flyer is where the poster takes off from.
    if (BasePickableObject* held = EventManager::Items::GetCurrentHeldItem.Raise().value_or(nullptr))
        t.SetPositionAndRotation(held->transform().position(), held->transform().rotation());
    // One hop, with the turn lasting as long as the flight, so position and rotation arrive
    // together. With nothing held, the poster starts from its present pose.
    eng::DOJump(t, place, kJumpHeight, 1, kFlySeconds);
    eng::DORotate(t, euler, kFlySeconds);
}

// Must stay the counterpart of the first two events in FlyerInteraction. The board also stops
// being targetable here until Arm runs again.
void InteractableNoticeBoard::EndPinning() {
    ChoreEffects::SetTargetable(gameObject(), false);
    EventManager::InputEvents::EnableInput.Raise();
    EventManager::UI::ShowInteractionUI.Raise();
}

void InteractableNoticeBoard::ResetBoard() {
    _clear.Kill();
    eng::Ref<InteractableNoticeBoard> self(this);
    _clear = eng::Tween::DelayedCall(kClearSeconds, [self] {
        InteractableNoticeBoard* b = self.Get();
        if (!b) return;
        if (eng::SceneObject* o = b->board.Get()) o->SetActive(false);
        if (eng::SceneObject* o = b->poster.Get()) o->SetActive(false);
    });
}

void InteractableNoticeBoard::OnDisable() {
    // Switched off mid-pinning: the player must not stay locked.
    if (_pinning.IsActive()) {
        // Killed before EndPinning, so the sequence cannot release the player a second time. A
        // finished pinning is no longer active and leaves input alone.
        _pinning.Kill();
        EndPinning();
    }
    HouseholdInteractable::OnDisable();
}

void InteractableNoticeBoard::Reflect(eng::FieldTable<InteractableNoticeBoard>& f) {
    f.Add("board", &InteractableNoticeBoard::board)
        .Add("poster", &InteractableNoticeBoard::poster)
        .Add("particles", &InteractableNoticeBoard::particles)
        .Add("lookAtTarget", &InteractableNoticeBoard::lookAtTarget)
        .Add("effect", &InteractableNoticeBoard::effect);
}

}  // namespace game
