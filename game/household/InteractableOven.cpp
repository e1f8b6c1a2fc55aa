/*
 * Switches a light for an idle hand and, once a task has armed a fault, plays out a timed repair
 * with pliers. Arm and Mended are the two ends of the faulty state: one sets isFaulty and starts
 * sparks and flicker, the other reverses them. FixOven locks the player, poses the arm's IK target
 * and hands two steps to _frame, the second of which calls Mended to release everything. The
 * flicker is built once in Awake and from then on only played and paused.
 */
#include "game/household/InteractableOven.h"

#include "engine/anim/TwoBoneIKConstraint.h"
#include "engine/core/Reflection.h"
#include "engine/time/tween/TransformTweens.h"
#include "engine/time/tween/Tween.h"
#include "game/framework/EventManager.h"
#include "game/household/ArmReach.h"
#include "game/household/PropReturn.h"
#include "game/household/TaskHooks.h"
#include "game/interaction/ItemType.h"
#include "game/player/MovementController.h"
#include "game/player/PlayerLook.h"

namespace game {

// Local poses of the arm's IK target. The hand starts at the reach position and angles, and the
// twist swings it between the reach angles and the twist angles.
const eng::Vector3 InteractableOven::kReachPosition{0.68f, -0.35f, 1.12f};
const eng::Vector3 InteractableOven::kReachAngles{-85.491f, 198.463f, -32.596f};
const eng::Vector3 InteractableOven::kTwistAngles{6.871f, 227.787f, -48.985f};

namespace {
constexpr float kLookSeconds = 0.2f;
// How far below the microwave's position the progress bar is shown.
constexpr float kBarDrop = 0.15f;
constexpr float kPliersReturnSeconds = 15.f;
}  // namespace

void InteractableOven::Awake() {
    hooksTasks = true;
    HouseholdAppliance::Awake();
    eng::Ref<InteractableOven> self(this);
    // Builds a callback for a fixed light state; each one checks that the microwave still exists
    // before touching the light.
    auto show = [self](bool on) {
        return [self, on] {
            if (InteractableOven* o = self.Get()) o->ShowLight(on);
        };
    };
    eng::SequenceHandle flicker = eng::Tween::Sequence();
    // One pass lasts 0.1 + 0.25 + 0.25 = 0.6 s: on at 0, off at 0.1, on at 0.35, off at 0.6. That
    // last off coincides with the next pass's first on, so the light seems to stay lit across the
    // restart.
    flicker.AppendCallback(show(true))
        .AppendInterval(0.1f)
        .AppendCallback(show(false))
        .AppendInterval(0.25f)
        .AppendCallback(show(true))
        .AppendInterval(0.25f)
        .AppendCallback(show(false))
        .SetLoops(-1, eng::LoopType::Restart)
        .SetTarget(*this);
    // Held until Arm plays it. Since it loops without end it never completes, and the same handle
    // serves every later fault.
    flicker.Pause();
    _faultSequence = flicker;
}

bool InteractableOven::ConcernsTask(const Task& task) {
    return TaskHooks::LastStepTargets(task, InteractionTarget::Microwave);
}

void InteractableOven::Arm(const Task& /*task*/) {
    isFaulty = true;
    if (eng::ParticleSystem* e = electric.Get()) e->Play();
    _faultSequence.Play();
}

void InteractableOven::IdleInteraction(IPickable* pickable) {
    HouseholdAppliance::IdleInteraction(pickable);
    // A broken switch does nothing, and says nothing.
    if (isFaulty) return;
    isOn = !isOn;
    ShowLight(isOn);
    if (SoundEffect clip = isOn ? onClip : offClip; clip != SoundEffect::None)
        EventManager::Sounds::PlaySoundOneShotEnum.Raise(clip, 1.f);
}

void InteractableOven::InteractionAction(IPickable* pickable) {
    // Has to come first: the item is dereferenced right after it without a null test.
    if (Refuses(pickable)) return;
    // Also a working microwave takes the whole repair.
    if (pickable->ItemType() == ItemType::Pliers) FixOven(*pickable);
}

void InteractableOven::FixOven(IPickable& pickable) {
    _frame.Lock(ApplianceFrame::LockOrder::InputFirst);
    eng::TwoBoneIKConstraint* arm = ArmReach::Arm();
    eng::Transform* target = arm ? arm->target.Get() : nullptr;
    ArmReach::SetRig(true);
    if (target) {
        target->SetLocalPosition(kReachPosition);
        target->SetLocalEulerAngles(kReachAngles);
    }
    // The arm starts with no pull toward the target, so switching the rig on does not snap the
    // hand; the blend in the first step raises it.
    if (arm) arm->weight = 0.f;
    if (MovementController* body = PlayerParts::Body(); body && interactPos)
        eng::DOMove(body->transform(), interactPos->position(), kStepInSeconds);

    eng::Ref<InteractableOven> self(this);
    eng::Ref<eng::Transform> twist(target);
    // The repair outlasts this call, so the pliers are kept as a Ref to their object and Mended
    // looks the component up again.
    eng::Ref<eng::SceneObject> pliers(&pickable.Transform().gameObject());
    _frame.Play(
        *this,
        {{kStepInSeconds,
          [self, twist] {
              InteractableOven* o = self.Get();
              if (!o) return;
              PlayerLook::LookAtTarget(o->transform().position(), kLookSeconds);
              if (eng::ParticleSystem* p = o->fixParticle.Get()) p->Play();
              EventManager::Sounds::PlaySoundOneShotEnum.Raise(SoundEffect::Gears, 1.f);
              const eng::Vector3 barAt = o->transform().position() - eng::Vector3{0.f, kBarDrop, 0.f};
              eng::SequenceHandle work = eng::Tween::Sequence();
              // Without an arm to blend, an interval of the same length keeps the bar and the
              // twisting on schedule.
              if (eng::TweenHandle reach = ArmReach::Blend(1.f, kReachSeconds); reach.IsActive())
                  work.Append(reach);
              else
                  work.AppendInterval(kReachSeconds);
              work.AppendCallback([barAt] { EventManager::UI::ShowProcessUI.Raise(barAt, kBarSeconds); });
              // Eight legs of 0.25 s fill the 2 s of the bar. The even count with Yoyo brings the
              // hand back to its reach angles.
              if (eng::Transform* t = twist.Get())
                  work.Append(eng::DOLocalRotate(*t, kTwistAngles, kTwistSeconds)
                                  .SetLoops(kTwists, eng::LoopType::Yoyo));
              work.SetTarget(*o);
          }},
         {kMendedAt, [self, pliers] {
              if (InteractableOven* o = self.Get()) o->Mended(pliers);
          }}});
}

void InteractableOven::Mended(eng::Ref<eng::SceneObject> pliers) {
    if (eng::ParticleSystem* p = sparkle.Get()) p->Play();
    // The rig goes off only after the weight is back at zero, otherwise the arm would jump out of
    // its reach.
    ArmReach::Blend(0.f, kReachSeconds).OnComplete([] { ArmReach::SetRig(false); });
    IPickable* used = pliers ? pliers->GetComponent<IPickable>() : nullptr;
    if (used) PropReturn::HideAndReturn(*used, kPliersReturnSeconds);
    isFaulty = false;
    if (eng::ParticleSystem* e = electric.Get()) e->Stop();
    // The flicker may be paused on a lit beat, so the light is put out explicitly.
    ShowLight(false);
    _faultSequence.Pause();
    // The base action runs only now, with the repair done, and receives null if the pliers have
    // gone meanwhile.
    HouseholdAppliance::InteractionAction(used);
    _frame.Unlock();
    EventManager::Interactions::EmptyHand.Raise();
}

void InteractableOven::ShowLight(bool on) {
    if (eng::SceneObject* l = _light.Get()) l->SetActive(on);
}

// The two clips are not demanded, since a clip of None is simply silent.
bool InteractableOven::ReferencesSet() {
    return ApplianceFrame::CheckReferences(*this, {{"_light", bool(_light)},
                                                   {"electric", bool(electric)},
                                                   {"fixParticle", bool(fixParticle)},
                                                   {"sparkle", bool(sparkle)},
                                                   {"interactPos", bool(interactPos)}});
}

// The values given for clips and flags repeat the header's initialisers; change both together.
void InteractableOven::Reflect(eng::FieldTable<InteractableOven>& f) {
    f.Add("_light", &InteractableOven::_light)
        .Add("onClip", &InteractableOven::onClip, SoundEffect::None)
        .Add("offClip", &InteractableOven::offClip, SoundEffect::None)
        .Add("electric", &InteractableOven::electric)
        .Add("fixParticle", &InteractableOven::fixParticle)
        .Add("sparkle", &InteractableOven::sparkle)
        .Add("interactPos", &InteractableOven::interactPos)
        .Add("isOn", &InteractableOven::isOn, false)
        .Add("isFaulty", &InteractableOven::isFaulty, false);
}

}  // namespace game
