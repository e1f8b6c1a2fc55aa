/*
 * Washes the held item in a timed sequence: the player is locked and stepped up to the sink, then
 * the steps start the water and the reach, draw the hand back, report the use and change the item,
 * and finally unlock. The lock, the water and the arm rig are each turned on early and off by a
 * later step, so a step that is dropped or moved can leave one of them on.
 */
#include "game/household/InteractableSink.h"

#include <memory>

#include "engine/anim/TwoBoneIKConstraint.h"
#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "engine/time/tween/TransformTweens.h"
#include "game/framework/EventManager.h"
#include "game/household/ArmReach.h"
#include "game/household/StepIn.h"
#include "game/household/TapWater.h"
#include "game/interaction/ItemType.h"
#include "game/player/MovementController.h"
#include "game/player/PlayerLook.h"

namespace game {

namespace {
constexpr float kLookSeconds = 0.2f;
constexpr float kStepBackSeconds = 0.3f;
// Added to the body's world position, so it does not turn with the sink.
const eng::Vector3 kStepBack{-0.75f, 0.3664f, 0.f};
}  // namespace

void InteractableSink::IdleInteraction(IPickable* pickable) {
    HouseholdAppliance::IdleInteraction(pickable);
    TapWater::TurnOn(waterParticle.Get());
}

void InteractableSink::InteractionAction(IPickable* pickable) {
    // The item is dereferenced further down, so the code relies on Refuses to turn away null. It
    // also comes before the lock, so a refusal leaves nothing to undo.
    if (Refuses(pickable)) return;
    EventManager::Haptics::PlayHaptic.Raise(GameHaptic::Success);
    _frame.Lock(ApplianceFrame::LockOrder::InputFirst);
    // The step-in takes as long as the first step below waits, 0.7 seconds, so the water and the
    // reach begin once the player has arrived.
    if (interactPos) StepIn::LookingAt(interactPos->position(), kStepInSeconds, targetLookAt, kLookSeconds);

    eng::Ref<InteractableSink> self(this);
    eng::Ref<eng::SceneObject> item(&pickable->Transform().gameObject());
    _frame.Play(*this, {{kStepInSeconds,
                         [self] {
                             InteractableSink* s = self.Get();
                             if (!s) return;
                             EventManager::Sounds::PlaySoundOneShotEnum.Raise(SoundEffect::WaterSplash, 1.f);
                             if (eng::ParticleSystem* w = s->waterParticle.Get()) w->Play();
                             ArmReach::SetRig(true);
                             s->Reach(1.f);
                         }},
                        {kWithdrawAt,
                         [self] {
                             // The arm blends back over 0.5 seconds: begun at 2.2, it is done at
                             // 2.7, when the next step turns the rig off.
                             if (InteractableSink* s = self.Get()) s->Reach(0.f);
                         }},
                        {kWashedAt,
                         [self, item] {
                             InteractableSink* s = self.Get();
                             if (!s) return;
                             eng::SceneObject* o = item.Get();
                             // The item is looked up again through its scene object because it may
                             // have been destroyed during the wash.
                             if (IPickable* held = o ? o->GetComponent<IPickable>() : nullptr) {
                                 // Reported before the type changes, so the base handling still
                                 // sees the item as it was handed in.
                                 s->HouseholdAppliance::InteractionAction(held);
                                 if (auto* changeable = o->GetComponent<IChangeable>())
                                     changeable->ChangeItemType(ItemType::WashedFeeder);
                             }
                             // Stands outside the item check, so the water and the rig are turned
                             // off even when the item is gone.
                             if (eng::ParticleSystem* w = s->waterParticle.Get()) w->Stop();
                             ArmReach::SetRig(false);
                             if (MovementController* body = PlayerParts::Body())
                                 eng::DOMove(body->transform(), body->transform().position() + kStepBack,
                                             kStepBackSeconds);
                         }},
                        {kDoneAt, [self, item] {
                             InteractableSink* s = self.Get();
                             eng::SceneObject* o = item.Get();
                             // A missing item is passed as null, which is fine because
                             // ActionCompleted ignores it and just unlocks the player.
                             if (s) s->ActionCompleted(o ? o->GetComponent<IPickable>() : nullptr);
                         }}});
}

void InteractableSink::Reach(float toWeight) {
    // A reach starts from zero whatever weight the arm was left with; a withdrawal keeps the
    // current weight and blends down from there.
    if (eng::TwoBoneIKConstraint* arm = ArmReach::Arm(); arm && toWeight > 0.f) arm->weight = 0.f;
    ArmReach::Blend(toWeight, kReachSeconds, handTarget);
}

void InteractableSink::ActionCompleted(IPickable* /*pickable*/) {
    _frame.Unlock();
}

void InteractableSink::ToggleParticle() {
    TapWater::Toggle(waterParticle.Get());
}

bool InteractableSink::ReferencesSet() {
    return ApplianceFrame::CheckReferences(*this, {{"interactPos", bool(interactPos)},
                                                   {"targetLookAt", bool(targetLookAt)},
                                                   {"handTarget", bool(handTarget)},
                                                   {"waterParticle", bool(waterParticle)}});
}

void InteractableSink::Reflect(eng::FieldTable<InteractableSink>& f) {
    f.Add("interactPos", &InteractableSink::interactPos)
        .Add("targetLookAt", &InteractableSink::targetLookAt)
        .Add("handTarget", &InteractableSink::handTarget)
        .Add("waterParticle", &InteractableSink::waterParticle);
}

}  // namespace game
