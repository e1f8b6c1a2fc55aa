/*
 * Seats the baby in the chair and decides when it may be taken out again. A baby given by hand is
 * released at once while the tutorial is unfinished, otherwise when the StartDay event comes.
 * While the baby sits there the chair's own collider is off, and the taken-out notification turns
 * it on again.
 */
#include "game/household/InteractableBabyChair.h"

#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "game/framework/EventManager.h"
#include "game/household/BabyHolding.h"

namespace game {

void InteractableBabyChair::InteractionAction(IPickable* baby) {
    HouseholdInteractable::InteractionAction(baby);
    if (!baby) return;
    // The chair's own list decides whether a baby is seated. Placement runs once per Baby entry,
    // so the list should hold it just once.
    for (ItemType item : requiredItems) {
        if (item != ItemType::Baby) continue;
        EventManager::Sounds::PlaySoundOneShotEnum.Raise(SoundEffect::BabyGiggle, 1.f);
        BabyPlacementInteraction(*baby);
        BabyHolding::NotifyWhenTakenOut<InteractableBabyChair,
                                        &InteractableBabyChair::OnContainedBabyPickedUp>(baby->Transform(),
                                                                                         *this);
    }
}

void InteractableBabyChair::BabyPlacementInteraction(IPickable& baby) {
    BabyHolding::Seat(baby.Transform(), *this, babyDropPoint.Get(), babyScale);
    containedBaby = &baby.Transform().gameObject();
    // Nobody answering counts as a finished tutorial.
    const std::optional<bool> tutorialDone = EventManager::TutorialOnboarding::IsTutorialCompleted.Raise();
    // Only an explicit "no" releases the baby now: an empty answer and a true one both wait for
    // the next day.
    if (tutorialDone.has_value() && !*tutorialDone)
        MakeAvailableForPickup(&baby);
    else
        WaitForDayStart(true);
    BabyHolding::SetHolderCollider(*this, false);
}

// Does not touch containedBaby or the wait, so a baby seated this way is not reported by
// ContainedBaby and MakeBabyAvailable does not release it.
void InteractableBabyChair::SetPosition(eng::Transform& baby) {
    BabyHolding::Seat(baby, *this, babyDropPoint.Get(), babyScale);
    BabyHolding::SetHolderCollider(*this, false);
    BabyHolding::NotifyWhenTakenOut<InteractableBabyChair, &InteractableBabyChair::OnContainedBabyPickedUp>(
        baby, *this);
}

void InteractableBabyChair::OnContainedBabyPickedUp() {
    BabyHolding::SetHolderCollider(*this, true);
}

void InteractableBabyChair::MakeBabyAvailable() {
    if (!containedBaby) return;
    MakeAvailableForPickup(ContainedBaby());
    WaitForDayStart(false);
}

IPickable* InteractableBabyChair::ContainedBaby() const {
    eng::SceneObject* o = containedBaby.Get();
    return o ? o->GetComponent<IPickable>() : nullptr;
}

void InteractableBabyChair::WaitForDayStart(bool on) {
    // Keeps attach and detach strictly paired: asking twice to wait subscribes once, and ending a
    // wait that never began does nothing.
    if (on == _waiting) return;
    _waiting = on;
    if (on)
        EventManager::Day::StartDay.Attach(this, &InteractableBabyChair::MakeBabyAvailable);
    else
        EventManager::Day::StartDay.Detach(this, &InteractableBabyChair::MakeBabyAvailable);
}

void InteractableBabyChair::OnDisable() {
    // Ends the subscription together with the component's active time, so StartDay does not call
    // into a disabled chair.
    WaitForDayStart(false);
    HouseholdInteractable::OnDisable();
}

void InteractableBabyChair::Reflect(eng::FieldTable<InteractableBabyChair>& f) {
    f.Add("babyDropPoint", &InteractableBabyChair::babyDropPoint)
        .Add("babyScale", &InteractableBabyChair::babyScale, eng::Vector3{1.f});
}

}  // namespace game
