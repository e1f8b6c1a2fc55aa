/*
 * Fills a washed feeder with water in five timed steps. After FillWater locks the frame, the steps
 * turn the player's view, set the feeder down and tilt the kettle, pour with the lid open, put the
 * kettle back, and return the feeder to the hand as a filled one. A shared Pour carries the hand
 * and the kettle's resting pose from the second step to the later ones. The last step reports the
 * use, changes the item type and unlocks through CompleteAction.
 */
#include "game/household/InteractableKettle.h"

#include <memory>

#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "engine/time/tween/TransformTweens.h"
#include "game/framework/EventManager.h"
#include "game/interaction/ItemType.h"
#include "game/interaction/PickableFeeder.h"
#include "game/player/MovementController.h"
#include "game/player/PlayerLook.h"

namespace game {

namespace {
constexpr float kStepInSeconds = 0.25f;
constexpr float kFillFrom = 0.1f;

// What one pour remembers between its steps.
struct Pour {
    // The feeder's parent before it was set down; the last step hangs it there again.
    eng::Ref<eng::Transform> hand;
    // The position is in world space and the angles are local. Each is read and tweened back in
    // its own space, so the two must not be swapped.
    eng::Vector3 kettlePosition{0.f};
    eng::Vector3 kettleAngles{0.f};
};
}  // namespace

void InteractableKettle::InteractionAction(IPickable* pickable) {
    if (Refuses(pickable)) return;
    for (ItemType accepted : requiredItems)
        if (accepted == ItemType::WashedFeeder) FillWater(*pickable);
}

void InteractableKettle::FillWater(IPickable& pickable) {
    _frame.Lock(ApplianceFrame::LockOrder::InteractionUIFirst);
    MovementController* body = PlayerParts::Body();
    // Without a body or a standing point only the walk is left out; the pour still plays.
    if (body && interactionPos) eng::DOMove(body->transform(), interactionPos->position(), kStepInSeconds);

    eng::Ref<InteractableKettle> self(this);
    eng::Ref<eng::SceneObject> item(&pickable.Transform().gameObject());
    // It is shared because the steps run after FillWater has returned. It is still empty here: the
    // placing step fills it in.
    auto pour = std::make_shared<Pour>();
    _frame.Play(
        *this, {{kLookAt,
                 [self] {
                     InteractableKettle* k = self.Get();
                     if (eng::Transform* at = k ? k->feederPos.Get() : nullptr)
                         PlayerLook::LookAtTarget(at->position(), 0.2f);
                 }},
                {kPlaceAt,
                 [self, item, pour] {
                     InteractableKettle* k = self.Get();
                     eng::SceneObject* o = item.Get();
                     if (!k || !o) return;
                     eng::Transform& feeder = o->transform();
                     // Must be read before SetParent below, which replaces it.
                     pour->hand = feeder.parent();
                     if (eng::Transform* at = k->feederPos.Get()) {
                         feeder.SetPosition(at->position());
                         eng::DOLocalRotate(feeder, at->localEulerAngles(), 0.1f);
                     }
                     // The feeder goes beside the kettle, under the same parent. Under the kettle
                     // itself it would tilt along with it.
                     feeder.SetParent(k->transform().parent(), true);
                     // The resting pose is taken before the tilt starts; read later, it would be a
                     // pose from mid-move and the kettle would not return to its place.
                     pour->kettlePosition = k->transform().position();
                     pour->kettleAngles = k->transform().localEulerAngles();
                     if (eng::Transform* tilt = k->waterPour.Get()) {
                         eng::DOMove(k->transform(), tilt->position(), 0.2f);
                         eng::DOLocalRotate(k->transform(), tilt->localEulerAngles(), 0.25f);
                     }
                 }},
                {kPourAt,
                 [self, item] {
                     InteractableKettle* k = self.Get();
                     eng::SceneObject* o = item.Get();
                     auto* feeder = o ? o->GetComponent<PickableWaterFeeder>() : nullptr;
                     // The lid and the fill belong to the feeder, so without it nothing is poured,
                     // not even the particles.
                     if (!k || !feeder) return;
                     feeder->OpenLid();
                     if (eng::ParticleSystem* w = k->water.Get()) w->Play();
                     EventManager::Sounds::PlaySoundOneShotEnum.Raise(SoundEffect::PourWater, 1.f);
                     if (eng::SceneObject* fill = feeder->fill.Get()) {
                         fill->SetActive(true);
                         eng::Transform& f = fill->transform();
                         eng::Vector3 scale = f.localScale();
                         // The water rises on y alone, from 0.1 to 1 over kPourSeconds, while x
                         // and z keep their values.
                         f.SetLocalScale({scale.x, kFillFrom, scale.z});
                         eng::DOScale(f, eng::Vector3{scale.x, 1.f, scale.z}, kPourSeconds);
                     }
                 }},
                {kBackAt,
                 [self, item, pour] {
                     InteractableKettle* k = self.Get();
                     if (!k) return;
                     if (eng::ParticleSystem* w = k->water.Get()) w->Stop();
                     // The water has stopped already and the kettle goes back below, whether or
                     // not the feeder still exists.
                     eng::SceneObject* o = item.Get();
                     if (auto* feeder = o ? o->GetComponent<PickableWaterFeeder>() : nullptr)
                         feeder->CloseLid();
                     eng::DOMove(k->transform(), pour->kettlePosition, 0.2f);
                     eng::DOLocalRotate(k->transform(), pour->kettleAngles, 0.25f);
                 }},
                {kDoneAt, [self, item, pour] {
                     InteractableKettle* k = self.Get();
                     if (!k) return;
                     eng::SceneObject* o = item.Get();
                     IPickable* pickable = o ? o->GetComponent<IPickable>() : nullptr;
                     if (pickable) {
                         eng::Transform& feeder = o->transform();
                         // The world pose kept here lasts only until the hold offsets below
                         // replace it. If the hand is gone, the feeder stays under the kettle's
                         // parent.
                         if (eng::Transform* hand = pour->hand.Get()) feeder.SetParent(hand, true);
                         if (auto* prop = o->GetComponent<BasePickableObject>(); prop && prop->pickableData) {
                             feeder.SetLocalPosition(prop->pickableData->holdPositionOffset);
                             // A hundredth of a second is in effect a snap, so the feeder is in
                             // its hold pose almost at once.
                             eng::DOLocalRotate(feeder, prop->pickableData->holdRotationOffset, 0.01f);
                         }
                         // Reported before the change: the step names the washed feeder.
                         k->HouseholdAppliance::InteractionAction(pickable);
                         if (auto* changeable = o->GetComponent<IChangeable>())
                             changeable->ChangeItemType(ItemType::WaterFilledFeeder);
                     }
                     // Called even when the feeder is gone, because this is what unlocks the
                     // frame.
                     k->CompleteAction(pickable);
                 }}});
}

// Only the lock is left to undo: the last step has already reported the use, and the hand is not
// emptied because the feeder goes back into it.
void InteractableKettle::CompleteAction(IPickable* /*pickable*/) {
    _frame.Unlock();
}

bool InteractableKettle::ReferencesSet() {
    return ApplianceFrame::CheckReferences(*this, {{"interactionPos", bool(interactionPos)},
                                                   {"feederPos", bool(feederPos)},
                                                   {"waterPour", bool(waterPour)},
                                                   {"water", bool(water)}});
}

bool InteractableKettle::FitsSequence(IPickable& pickable) {
    // The steps use this component's lid and fill; an item without it would go through the
    // timeline and come back with no water poured.
    return pickable.Transform().gameObject().GetComponent<PickableWaterFeeder>() != nullptr;
}

void InteractableKettle::Reflect(eng::FieldTable<InteractableKettle>& f) {
    f.Add("interactionPos", &InteractableKettle::interactionPos)
        .Add("feederPos", &InteractableKettle::feederPos)
        .Add("waterPour", &InteractableKettle::waterPour)
        .Add("water", &InteractableKettle::water);
}

}  // namespace game
