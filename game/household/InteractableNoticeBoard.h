#pragma once

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/time/tween/TweenHandle.h"
#include "game/framework/SoundEffect.h"
#include "game/household/HouseholdInteractable.h"

namespace eng {
class ParticleSystem;
template <class C>
class FieldTable;
}  // namespace eng

namespace game {

/// The notice board: shown for the task that brings it a flyer, which it pins up as a poster with a
/// little hop; it clears itself a while after.
class InteractableNoticeBoard : public HouseholdInteractable {
public:
    eng::Ref<eng::SceneObject> board;
    /// Its authored pose on the board is where the flyer lands.
    eng::Ref<eng::SceneObject> poster;
    eng::Ref<eng::ParticleSystem> particles;
    eng::Ref<eng::Transform> lookAtTarget;
    SoundEffect effect = SoundEffect::Success1;

    static constexpr float kTurnSeconds = 0.2f;
    /// The camera looks this far above the look-at point.
    static constexpr float kLookRaise = 0.8f;
    static constexpr float kFlySeconds = 0.5f;
    static constexpr float kFlyStart = 0.25f;
    static constexpr float kJumpHeight = 0.5f;
    static constexpr float kSequenceSeconds = 1.75f;
    /// Real time from the pinning to the cleared board.
    static constexpr float kClearSeconds = 30.f;

    InteractableNoticeBoard() { hooksTasks = true; }

    void InteractionAction(IPickable* pickable) override;
    /// Hides board and poster kClearSeconds from now, replacing a pending clear.
    void ResetBoard();
    bool IsPinning() const { return _pinning.IsActive(); }

    static void Reflect(eng::FieldTable<InteractableNoticeBoard>& f);

protected:
    bool ConcernsTask(const Task& task) override;
    void Arm(const Task& task) override;
    void OnDisable() override;

private:
    void FlyerInteraction(IPickable& flyer);
    void FlyPoster(eng::Vector3 place, eng::Vector3 euler);
    void EndPinning();
    void SetTargetable(bool on);

    eng::TweenHandle _pinning;
    eng::TweenHandle _clear;
};

}  // namespace game
