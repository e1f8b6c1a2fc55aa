/*
 * Runs the bath from laying the baby in to draining the water. Placement locks the player, seats
 * the baby and fills the tub; after the fill the player is unlocked, and the baby is released
 * unless a bath task is active. The sponge is passed on to the baby's scrub, whose use event comes
 * back through OnItemUse and starts the closing shower, which unlocks the player and releases the
 * baby. Taking the baby out clears the tub's reference to it and drains the water.
 */
#include "game/household/InteractableBathTub.h"

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "engine/render/ParticleSystem.h"
#include "engine/time/tween/TransformTweens.h"
#include "engine/time/tween/Tween.h"
#include "game/framework/EventManager.h"
#include "game/household/BabyHolding.h"
#include "game/household/InteractableBaby.h"
#include "game/household/TaskHooks.h"
#include "game/interaction/GenericBasePickable.h"
#include "game/player/PlayerLook.h"

namespace game {

namespace {

// Counterpart of the lock in BabyPlacementInteraction and of the one the scrub takes. It is
// reached from delayed calls, so it uses no tub state.
void Unlock() {
    EventManager::UI::ShowInteractionUI.Raise();
    EventManager::InputEvents::EnableInput.Raise();
}

void Splash() {
    EventManager::Sounds::PlaySoundOneShotEnum.Raise(SoundEffect::WaterSplash, 1.f);
}

}  // namespace

void TubWater::Fill(float seconds) {
    eng::SceneObject* o = obj.Get();
    if (!o) return;
    o->SetActive(true);
    eng::Transform& t = o->transform();
    // A drain may still be running if a baby is laid in soon after the last one left. It has to
    // stop first, or its move would work against the rise and its completion would hide the fresh
    // water.
    eng::Tween::Kill(t);
    eng::DOScale(t, fillScale, seconds);
    eng::DOLocalMove(t, fillPos, seconds);
}

void TubWater::Empty(float seconds) {
    eng::SceneObject* o = obj.Get();
    if (!o) return;
    eng::Transform& t = o->transform();
    eng::Tween::Kill(t);
    eng::DOScale(t, emptyScale, seconds);
    // The water object can go away while it sinks, so the completion resolves it again before
    // hiding it.
    eng::Ref<eng::SceneObject> ref(o);
    eng::DOLocalMove(t, emptyPos, seconds).OnComplete([ref] {
        if (eng::SceneObject* w = ref.Get()) w->SetActive(false);
    });
}

void TubWater::Reflect(eng::FieldTable<TubWater>& f) {
    f.Add("obj", &TubWater::obj)
        .Add("fillPos", &TubWater::fillPos, eng::Vector3{0.f})
        .Add("fillScale", &TubWater::fillScale, eng::Vector3{1.f})
        .Add("emptyPos", &TubWater::emptyPos, eng::Vector3{0.f})
        .Add("emptyScale", &TubWater::emptyScale, eng::Vector3{1.f});
}

void InteractableBathTub::OnEnable() {
    HouseholdInteractable::OnEnable();
    EventManager::Interactions::ItemUseEvent.Attach(this, &InteractableBathTub::OnItemUse);
}

void InteractableBathTub::OnDisable() {
    EventManager::Interactions::ItemUseEvent.Detach(this, &InteractableBathTub::OnItemUse);
    HouseholdInteractable::OnDisable();
}

// Only tasks whose last step uses the baby sponge hold the baby in the tub; Arm and Disarm then
// switch that hold through isTaskActive.
bool InteractableBathTub::ConcernsTask(const Task& task) {
    return TaskHooks::LastStepUses(task, ItemType::BabySponge);
}

void InteractableBathTub::Arm(const Task& /*task*/) {
    isTaskActive = true;
}

// A bath task that ends without the sponge (done another way, or given up) must not keep the next
// baby laid in held for good.
void InteractableBathTub::Disarm() {
    isTaskActive = false;
}

IPickable* InteractableBathTub::ContainedBaby() const {
    eng::SceneObject* o = _containedBaby.Get();
    return o ? o->GetComponent<IPickable>() : nullptr;
}

void InteractableBathTub::InteractionAction(IPickable* item) {
    if (!item) return;
    EventManager::Sounds::PlaySoundOneShotEnum.Raise(SoundEffect::BabyGiggle2, 1.f);
    if (item->ItemType() == ItemType::BabySponge) {
        SoapInteraction(*item);
    } else if (item->ItemType() == ItemType::Baby) {
        eng::Transform& baby = item->Transform();
        BabyPlacementInteraction(*item);
        // Connects the baby's removal to OnContainedBabyPickedUp, which is where the tub drains
        // and forgets it.
        BabyHolding::NotifyWhenTakenOut<InteractableBathTub, &InteractableBathTub::OnContainedBabyPickedUp>(
            baby, *this);
    }
}

// The lock taken here is released by the delayed call in FillWater, so every path through this
// method has to reach that call. _containedBaby is set beforehand because the completion callback
// reads it.
void InteractableBathTub::BabyPlacementInteraction(IPickable& baby) {
    if (GenericBasePickable* s = sponge.Get()) s->ResetObject();
    _containedBaby = &baby.Transform().gameObject();
    BabyHolding::Seat(baby.Transform(), *this, babyDropPoint.Get(), babyScale);
    EventManager::UI::HideInteractionUI.Raise();
    EventManager::InputEvents::DisableInput.Raise();
    HouseholdInteractable::InteractionAction(&baby);
    PlayerLook::LookAtTarget(baby.Transform().position() + eng::Vector3{0.f, kLookRaise, 0.f}, kTurnSeconds);
    eng::Ref<InteractableBathTub> self(this);
    FillWater([self] {
        InteractableBathTub* tub = self.Get();
        // The flag is read when the fill ends, not when the baby is laid in, so a task that starts
        // or ends during those two seconds still counts.
        if (tub && !tub->isTaskActive) tub->MakeAvailableForPickup(tub->ContainedBaby());
    });
}

// The water's rise and the delayed call share kFillSeconds, so the shower stops and the input
// returns just as the tub is full. The callback may be empty.
void InteractableBathTub::FillWater(std::function<void()> onComplete) {
    Splash();
    if (eng::ParticleSystem* s = shower.Get()) s->Play();
    for (TubWater& w : tubFills)
        w.Fill(kFillSeconds);
    eng::Ref<eng::ParticleSystem> showerRef = shower;
    // The player is let go even when the tub went away meanwhile.
    eng::Tween::DelayedCall(kFillSeconds, [showerRef, onComplete = std::move(onComplete)] {
        if (eng::ParticleSystem* s = showerRef.Get()) s->Stop();
        Unlock();
        if (onComplete) onComplete();
    });
}

// With a baby that can be scrubbed, the lock passes through a chain: the scrub locks the input and
// leaves it locked while this tub is enabled, the use event leads to OnSoapApplied, and its shower
// unlocks. The branch without such a baby takes no lock, so it has none to release.
void InteractableBathTub::SoapInteraction(IPickable& item) {
    IPickable* baby = ContainedBaby();
    InteractableBaby* bathed =
        baby ? baby->Transform().gameObject().GetComponent<InteractableBaby>() : nullptr;
    if (bathed) {
        bathed->SpongeInteraction(item, eng::Ref<eng::Behaviour>(this));
        return;
    }
    if (baby) eng::Log::Warning("{}: the baby in the tub cannot be scrubbed", transform().Path());
    // No baby to wash: the sponge only leaves the hand, and is back when a baby is next laid in.
    item.Transform().SetParent(nullptr, true);
    item.Transform().gameObject().SetActive(false);
    EventManager::Interactions::EmptyHand.Raise();
}

void InteractableBathTub::OnItemUse(ItemType type, InteractionTarget target) {
    // The event is shared by all item uses, so anything but the sponge used on a baby is ignored.
    if (type == ItemType::BabySponge && target == InteractionTarget::Baby) OnSoapApplied();
}

// Last stage of the bath: the shower runs for four seconds while the player is still locked from
// the scrub.
void InteractableBathTub::OnSoapApplied() {
    if (eng::ParticleSystem* s = shower.Get()) s->Play();
    Splash();
    eng::Ref<InteractableBathTub> self(this);
    eng::Tween::DelayedCall(kShowerSeconds, [self] {
        InteractableBathTub* tub = self.Get();
        if (tub) tub->MakeAvailableForPickup(tub->ContainedBaby());
        // Comes before the early return so that the player gets the input back even if the tub is
        // gone by now.
        Unlock();
        if (!tub) return;
        if (eng::ParticleSystem* s = tub->shower.Get()) s->Stop();
        // The task hold ends only after the shower, so the next baby laid in is released as soon
        // as the water is up.
        tub->isTaskActive = false;
    });
}

// With the reference cleared, a sponge used on the empty tub takes the branch without a baby. Each
// body of water then sinks for two seconds and hides itself.
void InteractableBathTub::OnContainedBabyPickedUp() {
    BabyHolding::SetHolderCollider(*this, true);
    _containedBaby = nullptr;
    for (TubWater& w : tubFills)
        w.Empty(kFillSeconds);
}

void InteractableBathTub::Reflect(eng::FieldTable<InteractableBathTub>& f) {
    f.Add("babyDropPoint", &InteractableBathTub::babyDropPoint)
        .Add("babyScale", &InteractableBathTub::babyScale, eng::Vector3{1.f})
        .Add("tubFills", &InteractableBathTub::tubFills)
        .Add("shower", &InteractableBathTub::shower)
        .Add("sponge", &InteractableBathTub::sponge);
}

}  // namespace game
