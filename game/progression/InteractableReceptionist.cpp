/*
 * Keeps a seated character changing pose through one endless tween sequence built in Start. A tap
 * pauses that sequence, shows the first pose and resumes it later, and destruction kills it.
 */
#include "game/progression/InteractableReceptionist.h"

#include "engine/core/Random.h"
#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "engine/time/tween/Tween.h"
#include "game/progression/AI_Animator.h"

namespace game {

namespace {
constexpr float kPoseInterval = 10.f;
constexpr float kTapPause = 5.f;
}  // namespace

void InteractableReceptionist::Start() {
    eng::Ref<InteractableReceptionist> self(this);
    seq = eng::Tween::Sequence();
    seq.AppendCallback([self] {
           if (!self || self->animationsList.size() < 2) return;
           // Starting at 1 keeps the tap pose out of the loop: with three entries the pick is 1 or
           // 2.
           int pick = eng::Random::Range(1, static_cast<int>(self->animationsList.size()));
           if (AI_Animator* a = self->_animator.Get())
               a->CrossFadeState(self->animationsList[static_cast<size_t>(pick)]);
       })
        .AppendInterval(kPoseInterval)
        .SetLoops(-1)
        .SetTarget(gameObject());
}

void InteractableReceptionist::IdleInteraction(IPickable* pickable) {
    InteractableCharacter::IdleInteraction(pickable);
    if (!animationsList.empty())
        if (AI_Animator* a = _animator.Get()) a->CrossFadeState(animationsList.front());
    seq.Pause();
    // The pause keeps the time already elapsed: a tap 4 s into the 10 s interval leaves 6 s to run
    // after the 5 s wait. The callback copies the handle, so it never reaches through this.
    eng::SequenceHandle loop = seq;
    eng::Tween::DelayedCall(kTapPause, [loop] { loop.Play(); });
}

void InteractableReceptionist::OnDestroy() {
    seq.Kill();
}

void InteractableReceptionist::Reflect(eng::FieldTable<InteractableReceptionist>& f) {
    f.Add("animationsList", &InteractableReceptionist::animationsList,
          std::vector<std::string>{"SitIdle", "Typing", "LookAround"});
}

}  // namespace game
