#include "game/household/InteractableSink.h"

#include <memory>

#include "engine/anim/RigBuilder.h"
#include "engine/anim/TwoBoneIKConstraint.h"
#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "engine/time/tween/TransformTweens.h"
#include "engine/time/tween/Tween.h"
#include "game/framework/EventManager.h"
#include "game/framework/PlayerReferenceManager.h"
#include "game/household/TapWater.h"
#include "game/interaction/ItemType.h"
#include "game/player/MovementController.h"
#include "game/player/PlayerLook.h"

namespace game {

namespace {
constexpr float kLookSeconds = 0.2f;
constexpr float kStepBackSeconds = 0.3f;
const eng::Vector3 kStepBack{-0.75f, 0.3664f, 0.f};

void SetRig(bool on) {
    PlayerReferenceManager* refs = PlayerParts::Refs();
    if (eng::RigBuilder* rig = refs ? refs->playerRigBuilder.Get() : nullptr) rig->SetEnabled(on);
}
}  // namespace

void InteractableSink::IdleInteraction(IPickable* pickable) {
    HouseholdAppliance::IdleInteraction(pickable);
    TapWater::TurnOn(waterParticle.Get());
}

void InteractableSink::InteractionAction(IPickable* pickable) {
    if (Refuses(pickable)) return;
    EventManager::Haptics::PlayHaptic.Raise(GameHaptic::Success);
    _frame.Lock(ApplianceFrame::LockOrder::InputFirst);
    if (MovementController* body = PlayerParts::Body(); body && interactPos) {
        // The view keeps turning toward the tap while the body walks in.
        auto look = std::make_shared<PlayerLook::Turn>();
        eng::Ref<InteractableSink> self(this);
        eng::DOMove(body->transform(), interactPos->position(), kStepInSeconds).OnUpdate([self, look] {
            InteractableSink* s = self.Get();
            eng::Transform* at = s ? s->targetLookAt.Get() : nullptr;
            if (!at) return;
            look->Kill();
            *look = PlayerLook::LookAtTarget(at->position(), kLookSeconds, {}, kLookSeconds);
        });
    }

    eng::Ref<InteractableSink> self(this);
    eng::Ref<eng::SceneObject> item(&pickable->Transform().gameObject());
    _frame.Play(*this, {{kStepInSeconds,
                         [self] {
                             InteractableSink* s = self.Get();
                             if (!s) return;
                             EventManager::Sounds::PlaySoundOneShotEnum.Raise(SoundEffect::WaterSplash, 1.f);
                             if (eng::ParticleSystem* w = s->waterParticle.Get()) w->Play();
                             SetRig(true);
                             s->Reach(1.f);
                         }},
                        {kWithdrawAt,
                         [self] {
                             if (InteractableSink* s = self.Get()) s->Reach(0.f);
                         }},
                        {kWashedAt,
                         [self, item] {
                             InteractableSink* s = self.Get();
                             if (!s) return;
                             eng::SceneObject* o = item.Get();
                             if (IPickable* held = o ? o->GetComponent<IPickable>() : nullptr) {
                                 s->HouseholdAppliance::InteractionAction(held);
                                 if (auto* changeable = o->GetComponent<IChangeable>())
                                     changeable->ChangeItemType(ItemType::WashedFeeder);
                             }
                             if (eng::ParticleSystem* w = s->waterParticle.Get()) w->Stop();
                             SetRig(false);
                             if (MovementController* body = PlayerParts::Body())
                                 eng::DOMove(body->transform(), body->transform().position() + kStepBack,
                                             kStepBackSeconds);
                         }},
                        {kDoneAt, [self, item] {
                             InteractableSink* s = self.Get();
                             eng::SceneObject* o = item.Get();
                             if (s) s->ActionCompleted(o ? o->GetComponent<IPickable>() : nullptr);
                         }}});
}

void InteractableSink::Reach(float toWeight) {
    PlayerReferenceManager* refs = PlayerParts::Refs();
    eng::TwoBoneIKConstraint* arm = refs ? refs->twoBoneIKConstraint.Get() : nullptr;
    if (!arm) return;
    if (toWeight > 0.f) arm->weight = 0.f;
    eng::Ref<eng::TwoBoneIKConstraint> armRef(arm);
    eng::Ref<InteractableSink> self(this);
    eng::Tween::To<float>(
        *arm, [armRef] { return armRef ? armRef->weight : 0.f; },
        [armRef](float w) {
            if (eng::TwoBoneIKConstraint* a = armRef.Get()) a->weight = w;
        },
        toWeight, kReachSeconds)
        .OnUpdate([self, armRef] {
            InteractableSink* s = self.Get();
            eng::TwoBoneIKConstraint* a = armRef.Get();
            eng::Transform* from = s ? s->handTarget.Get() : nullptr;
            eng::Transform* to = a ? a->target.Get() : nullptr;
            if (!from || !to) return;
            to->SetPosition(from->position());
            to->SetRotation(from->rotation());
        });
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
