/*
 * Flies a prop from its box into the player's hand as a short timed sequence. A tap with an empty
 * hand goes through PickLetter, which locks input and opens the lid, then by a delayed call to
 * HandOver, where the end of the move tween makes the real pick-up and shuts the lid. PickLetter
 * switches input and the interaction UI off and HandOver switches them on again, so the two must
 * stay paired.
 */
#include "game/household/InteractableLetterBox.h"

#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/time/tween/TransformTweens.h"
#include "engine/time/tween/Tween.h"
#include "game/framework/EventManager.h"
#include "game/framework/Toast.h"
#include "game/interaction/GenericBasePickable.h"
#include "game/player/ActivityHandBack.h"
#include "game/player/PlayerInteractionHandler.h"

namespace game {

void InteractableLetterBox::IdleInteraction(IPickable* pickable) {
    // The refusal changes nothing: whatever is in the hand stays there.
    if (EventManager::Items::GetCurrentHeldItem.Raise().value_or(nullptr)) {
        if (Toast* toast = Toast::current()) toast->Show(kDropFirst, kToastSeconds, false);
        return;
    }
    BaseInteractable::IdleInteraction(pickable);
    PickLetter();
}

void InteractableLetterBox::PickLetter() {
    GenericBasePickable* item = letter.Get();
    PlayerInteractionHandler* hands = ActivityHandBack::Hands();
    eng::Transform* hand = hands ? hands->hand.Get() : nullptr;
    // Tested before anything is switched off, so a missing letter or hand leaves the controls as
    // they were.
    if (!item || !hand) return;
    EventManager::InputEvents::DisableInput.Raise();
    EventManager::UI::HideInteractionUI.Raise();
    item->ResetObject();
    OpenLid();
    item->transform().SetParent(hand, true);
    EventManager::Sounds::PlaySoundOneShotEnum.Raise(SoundEffect::Swoosh, 1.f);
    eng::Ref<InteractableLetterBox> self(this);
    // The delay equals kLidSeconds (both 0.25 s), so the letter sets off as the lid finishes
    // opening.
    eng::Tween::DelayedCall(kFlightDelay, [self] {
        if (InteractableLetterBox* box = self.Get()) box->HandOver();
    }).SetTarget(*this);
}

void InteractableLetterBox::HandOver() {
    GenericBasePickable* item = letter.Get();
    PlayerInteractionHandler* hands = ActivityHandBack::Hands();
    eng::Transform* hand = hands ? hands->hand.Get() : nullptr;
    // Letter and hand are looked up afresh, as either may have gone during the delay; this exit
    // must lift the lock PickLetter took.
    if (!item || !hand) {
        EventManager::InputEvents::EnableInput.Raise();
        EventManager::UI::ShowInteractionUI.Raise();
        return;
    }
    eng::Transform& t = item->transform();
    const eng::Vector3 turn = item->pickableData ? item->pickableData->holdRotationOffset : eng::Vector3{0.f};
    // The letter is already a child of the hand, so its angles are local to the hand. The turn
    // takes 0.15 s and ends before the 0.25 s flight does.
    eng::DOLocalRotate(t, turn, kTurnSeconds).SetTarget(t);
    eng::Ref<InteractableLetterBox> self(this);
    eng::DOMove(t, hand->position(), kFlightSeconds).SetTarget(t).OnComplete([self] {
        InteractableLetterBox* box = self.Get();
        if (!box) return;
        GenericBasePickable* held = box->letter.Get();
        // Without a letter or player the pick is skipped, yet the lid still closes and input comes
        // back.
        if (PlayerInteractionHandler* player = ActivityHandBack::Hands(); held && player)
            player->PickItem(held, held->gameObject().GetComponent<eng::Collider>());
        box->CloseLid();
        EventManager::InputEvents::EnableInput.Raise();
        EventManager::UI::ShowInteractionUI.Raise();
    });
}

void InteractableLetterBox::TurnLid(float yaw) {
    eng::Transform* l = lid.Get();
    if (!l) return;
    // An opening turn still under way would otherwise fight the closing one over the same
    // rotation.
    eng::Tween::Kill(*l);
    eng::DOLocalRotate(*l, {0.f, yaw, 0.f}, kLidSeconds).SetTarget(*l);
}

void InteractableLetterBox::OpenLid() {
    TurnLid(-100.f);
}

void InteractableLetterBox::CloseLid() {
    TurnLid(0.f);
}

void InteractableLetterBox::Reflect(eng::FieldTable<InteractableLetterBox>& f) {
    f.Add("letter", &InteractableLetterBox::letter).Add("lid", &InteractableLetterBox::lid);
}

}  // namespace game
