/*
 * Walks the player up to the machine, holds an arm out while the stream runs and then changes the
 * item type of the held mug. InteractionAction locks the controls and queues the timed steps; the
 * last one calls ActionCompleted, which unlocks and makes the change. An idle tap takes a separate
 * path that toggles the stream without locking anything here. The arm rig is shared state: the
 * first step switches it on and the step back switches it off.
 */
#include "game/household/InteractableMilkMachine.h"

#include "engine/anim/TwoBoneIKConstraint.h"
#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "engine/time/tween/TransformTweens.h"
#include "game/framework/EventManager.h"
#include "game/household/ArmReach.h"
#include "game/household/StepIn.h"
#include "game/household/TapWater.h"
#include "game/interaction/PickableMug.h"
#include "game/player/MovementController.h"

namespace game {

namespace {
constexpr float kLookSeconds = 0.2f;
constexpr float kStepBackSeconds = 0.3f;
// Added to the world position without regard to facing. InteractionAction turns the body towards
// zero angles, where world z and the body's own z agree.
const eng::Vector3 kStepBack{0.f, 0.2f, -0.5f};
}  // namespace

void InteractableMilkMachine::IdleInteraction(IPickable* pickable) {
    HouseholdAppliance::IdleInteraction(pickable);
    ToggleParticle();
    EventManager::Haptics::PlayHaptic.Raise(GameHaptic::MediumImpact);
}

void InteractableMilkMachine::ToggleParticle() {
    TapWater::Toggle(waterParticle.Get());
}

void InteractableMilkMachine::InteractionAction(IPickable* pickable) {
    // Everything below dereferences pickable, so refusals have to end here, before the haptic and
    // the lock.
    if (Refuses(pickable)) return;
    EventManager::Haptics::PlayHaptic.Raise(GameHaptic::Success);
    _frame.Lock(ApplianceFrame::LockOrder::InputFirst);
    if (MovementController* body = PlayerParts::Body())
        eng::DORotate(body->transform(), eng::Vector3{0.f}, kStepInSeconds);
    StepIn::LookingAt(targetTransform->position(), kStepInSeconds, targetLookAt, kLookSeconds);

    eng::Ref<InteractableMilkMachine> self(this);
    // The mug may be destroyed while the steps run, so they hold a Ref and not the pickable
    // pointer itself.
    eng::Ref<eng::SceneObject> mug(&pickable->Transform().gameObject());
    // The step times count from the start. The withdrawal has to come at least kReachSeconds after
    // the first step, and the step back as long after the withdrawal, or a blend is cut short.
    _frame.Play(*this, {{kStepInSeconds,
                         [self] {
                             InteractableMilkMachine* m = self.Get();
                             if (!m) return;
                             EventManager::Sounds::PlaySoundOneShotEnum.Raise(SoundEffect::CoffeeMachine,
                                                                              1.f);
                             if (eng::ParticleSystem* w = m->waterParticle.Get()) w->Play();
                             ArmReach::SetRig(true);
                             // Weight zero first, so that the blend starts from the animated pose
                             // and the arm does not snap to the target.
                             if (eng::TwoBoneIKConstraint* arm = ArmReach::Arm()) arm->weight = 0.f;
                             ArmReach::Blend(1.f, kReachSeconds, m->handTarget);
                         }},
                        {kWithdrawAt,
                         [self] {
                             if (InteractableMilkMachine* m = self.Get())
                                 ArmReach::Blend(0.f, kReachSeconds, m->handTarget);
                         }},
                        {kStepBackAt,
                         [self] {
                             InteractableMilkMachine* m = self.Get();
                             if (!m) return;
                             // The stream ends switched off, even if an idle tap had left it
                             // running before the sequence.
                             if (eng::ParticleSystem* w = m->waterParticle.Get()) w->Stop();
                             ArmReach::SetRig(false);
                             // The position is read when this step runs, so the player moves back
                             // from the spot reached by then.
                             if (MovementController* body = PlayerParts::Body())
                                 eng::DOMove(body->transform(), body->transform().position() + kStepBack,
                                             kStepBackSeconds);
                         }},
                        {kDoneAt, [self, mug] {
                             // A mug that has gone is passed on as null, so that ActionCompleted
                             // still runs and unlocks.
                             InteractableMilkMachine* m = self.Get();
                             eng::SceneObject* o = mug.Get();
                             if (m) m->ActionCompleted(o ? o->GetComponent<IPickable>() : nullptr);
                         }}});
}

void InteractableMilkMachine::ActionCompleted(IPickable* pickable) {
    // Unlocking comes before the null test; the other way round, a lost mug would leave the
    // controls locked.
    _frame.Unlock();
    if (!pickable) return;
    eng::SceneObject& o = pickable->Transform().gameObject();
    // Also a mug of that kind already is changed again: the pick-up its change raises is what counts.
    if (auto* changeable = o.GetComponent<IChangeable>()) changeable->ChangeItemType(newItemType);
    // The particle is optional: a mug without one has still changed its type above.
    if (auto* mug = o.GetComponent<PickableMug>(); mug && mug->particle) mug->particle->Play();
}

bool InteractableMilkMachine::ReferencesSet() {
    return ApplianceFrame::CheckReferences(*this, {{"targetTransform", bool(targetTransform)},
                                                   {"targetLookAt", bool(targetLookAt)},
                                                   {"handTarget", bool(handTarget)},
                                                   {"waterParticle", bool(waterParticle)}});
}

// Goes by the component and not by the item type, so a mug that already has newItemType passes
// this test too.
bool InteractableMilkMachine::FitsSequence(IPickable& pickable) {
    return pickable.Transform().gameObject().GetComponent<PickableMug>() != nullptr;
}

void InteractableMilkMachine::Reflect(eng::FieldTable<InteractableMilkMachine>& f) {
    f.Add("targetTransform", &InteractableMilkMachine::targetTransform)
        .Add("targetLookAt", &InteractableMilkMachine::targetLookAt)
        .Add("handTarget", &InteractableMilkMachine::handTarget)
        .Add("waterParticle", &InteractableMilkMachine::waterParticle)
        .Add("newItemType", &InteractableMilkMachine::newItemType, game::ItemType::None);
}

}  // namespace game
