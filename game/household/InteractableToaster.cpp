/*
 * Turns bread into toast over a timed sequence during which the appliance frame is locked.
 * InteractionAction starts BreadPlacement, which moves the bread in, shows the progress and queues
 * three steps: sink, rise and PopUp. PopUp changes the item, offers it for pickup and unlocks the
 * frame. The queued steps hold references instead of raw pointers, so each can cope with a toaster
 * or bread that has gone in the meantime.
 */
#include "game/household/InteractableToaster.h"

#include "engine/core/Layers.h"
#include "engine/core/Reflection.h"
#include "engine/physics/Collider.h"
#include "engine/time/tween/TransformTweens.h"
#include "game/framework/EventManager.h"
#include "game/interaction/ItemType.h"
#include "game/interaction/PickableBread.h"
#include "game/player/PlayerLook.h"

namespace game {

namespace {
// Distance below the toaster's origin at which the progress bar appears.
constexpr float kBarDrop = 0.15f;
// Used once downwards and once upwards, so the drop point ends where it began.
constexpr float kSinkDepth = 0.1f;
}  // namespace

void InteractableToaster::InteractionAction(IPickable* pickable) {
    if (Refuses(pickable)) return;
    for (ItemType accepted : requiredItems) {
        // Looks at what this toaster accepts, not at the held item: without a PlainBread entry in
        // requiredItems nothing is placed.
        if (accepted != ItemType::PlainBread) continue;
        BreadPlacement(*pickable);
        if (auto* containable = pickable->Transform().gameObject().GetComponent<IContainable>()) {
            eng::Ref<InteractableToaster> self(this);
            // BreadPlacement only starts the sequence, so this callback is in place well before
            // the bread pops up at 3.8 s.
            containable->SetOnContainedPickUp([self] {
                if (InteractableToaster* t = self.Get()) t->OnContainedBreadPickUp();
            });
        }
    }
}

void InteractableToaster::BreadPlacement(IPickable& pickable) {
    _frame.Lock(ApplianceFrame::LockOrder::InputFirst);
    PlayerLook::LookAtTarget(transform().position(), 0.2f);
    eng::Transform& bread = pickable.Transform();
    bread.SetParent(breadDropPoint.Get(), true);
    bread.SetLocalScale(breadScale);
    eng::DOLocalRotate(bread, eng::Vector3{0.f}, 0.001f);
    // The jump lands after 0.3 s, before the drop point starts to sink at 0.6 s; from then on the
    // bread moves along as its child.
    eng::DOLocalJump(bread, eng::Vector3{0.f}, 0.5f, 1, 0.3f);
    // The slice flies separately to a world position read once, at this moment. Bread without a
    // slice just skips this.
    if (auto* b = bread.gameObject().GetComponent<PickableBread>(); b && b->slice && slicePoint)
        eng::DOJump(*b->slice, slicePoint->position(), 0.35f, 1, 0.6f);
    EventManager::Sounds::PlaySoundOneShotEnum.Raise(SoundEffect::Swoosh, 1.f);
    EventManager::UI::ShowProcessUI.Raise(transform().position() - eng::Vector3{0.f, kBarDrop, 0.f},
                                          kProcessSeconds);
    if (eng::SceneObject* e = effects.Get()) e->SetActive(true);

    eng::Ref<InteractableToaster> self(this);
    eng::Ref<eng::SceneObject> item(&bread.gameObject());
    auto movePoint = [self](float by, float seconds) {
        InteractableToaster* t = self.Get();
        // Relative moves, so the drop point may be authored at any height: from 0.5 it sinks to
        // 0.4 and returns to 0.5.
        if (eng::Transform* p = t ? t->breadDropPoint.Get() : nullptr)
            eng::DOLocalMoveY(*p, by, seconds).SetRelative();
    };
    // The sink runs from 0.6 to 0.8 s and the rise from 2.8 to 3.8 s, which is exactly when PopUp
    // is due. Changing the rise time means moving kPopAt too, or the bread is released while still
    // moving.
    _frame.Play(*this, {{kSinkAt, [movePoint] { movePoint(-kSinkDepth, 0.2f); }},
                        {kRiseAt, [movePoint] { movePoint(kSinkDepth, 1.f); }},
                        {kPopAt, [self, item] {
                             if (InteractableToaster* t = self.Get()) t->PopUp(item);
                         }}});
}

void InteractableToaster::PopUp(eng::Ref<eng::SceneObject> bread) {
    // If the bread is gone, the item steps are skipped, but the effects still go off, the hand is
    // emptied and the frame unlocked, so the player does not stay stuck.
    if (eng::SceneObject* o = bread.Get()) {
        if (auto* changeable = o->GetComponent<IChangeable>()) changeable->ChangeItemType(ItemType::Toast);
        if (auto* usable = o->GetComponent<IUsable>()) usable->OnUse();
        // Reports PlainBread although the item is Toast by now: the event names what was put in.
        EventManager::Interactions::ItemUseEvent.Raise(ItemType::PlainBread, interactableType);
        // Leaves the drop point for the toaster's own parent, so the next sink and rise do not
        // carry this toast along.
        o->transform().SetParent(transform().parent(), true);
        MakeAvailableForPickup(o->GetComponent<IPickable>());
        o->SetLayer(eng::Layers::NameToLayer("InteractableProps"));
        EventManager::Sounds::PlaySoundOneShotEnum.Raise(SoundEffect::OvenBell, 1.f);
    }
    if (eng::SceneObject* e = effects.Get()) e->SetActive(false);
    EventManager::Interactions::EmptyHand.Raise();
    _frame.Unlock();
}

void InteractableToaster::OnContainedBreadPickUp() {
    if (auto* own = gameObject().GetComponent<eng::Collider>()) own->SetEnabled(true);
}

bool InteractableToaster::ReferencesSet() {
    return ApplianceFrame::CheckReferences(*this, {{"breadDropPoint", bool(breadDropPoint)},
                                                   {"slicePoint", bool(slicePoint)},
                                                   {"effects", bool(effects)}});
}

bool InteractableToaster::FitsSequence(IPickable& pickable) {
    // Goes by component, not item type, so the same object still fits after it has become Toast.
    return pickable.Transform().gameObject().GetComponent<PickableBread>() != nullptr;
}

void InteractableToaster::Reflect(eng::FieldTable<InteractableToaster>& f) {
    f.Add("breadDropPoint", &InteractableToaster::breadDropPoint)
        .Add("slicePoint", &InteractableToaster::slicePoint)
        .Add("breadScale", &InteractableToaster::breadScale, eng::Vector3{1.f})
        .Add("effects", &InteractableToaster::effects);
}

}  // namespace game
