/*
 * Runs the dishwasher as a door that can be opened and shut on its own, and as a timed wash
 * started with dishes in hand. The wash locks the frame, counts the use, then lets _frame.Play
 * fire its steps: dishes in, door shut, machine on, item type changed, dishes back to the hand,
 * unlock. Open and Close both go through TurnDoor and keep isOpen current. The steps hold the
 * machine and the dishes as Refs and check them before use.
 */
#include "game/household/InteractableDishwasher.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "engine/time/tween/TransformTweens.h"
#include "game/framework/EventManager.h"
#include "game/framework/ParticlesManager.h"
#include "game/household/HandReturn.h"
#include "game/interaction/PickableDishes.h"
#include "game/progression/AudioClipField.h"

namespace game {

namespace {
constexpr float kMoveInSeconds = 1.f;
// World-space offset of the progress bar: a dishwasher at (2, 1, 0) shows it at (1.7, 0.85, 0).
const eng::Vector3 kBarShift{-0.3f, -0.15f, 0.f};

// A clip left unset is skipped, so the audio fields are optional.
void PlayClip(const std::shared_ptr<eng::AudioClip>& clip) {
    if (clip) EventManager::Sounds::PlaySoundOneShotClip.Raise(clip, 1.f);
}
}  // namespace

void InteractableDishwasher::IdleInteraction(IPickable* /*pickable*/) {
    // The door alone pays no interaction experience.
    if (isOpen)
        Close();
    else
        Open();
}

void InteractableDishwasher::Open(std::function<void()> onCompleteAction) {
    EventManager::Sounds::PlaySoundOneShotEnum.Raise(SoundEffect::DoorOpen, 1.f);
    TurnDoor(_doorOpenRotation, std::move(onCompleteAction));
    // Set at once, not when the door stops, so a second use during the turn reverses the door.
    isOpen = true;
}

void InteractableDishwasher::Close(std::function<void()> onCompleteAction) {
    EventManager::Sounds::PlaySoundOneShotEnum.Raise(SoundEffect::DoorClose, 1.f);
    TurnDoor(_doorCloseRotation, std::move(onCompleteAction));
    isOpen = false;
}

// Without a door it returns early and onComplete is not called.
void InteractableDishwasher::TurnDoor(eng::Vector3 to, std::function<void()> onComplete) {
    eng::Transform* door = _door.Get();
    if (!door) return;
    // Ends a turn still in progress, otherwise the old and new tweens would both write the door's
    // rotation.
    eng::Tween::Kill(*door);
    eng::TweenHandle turn = eng::DOLocalRotate(*door, to, kDoorSeconds);
    if (onComplete) turn.OnComplete(std::move(onComplete));
}

void InteractableDishwasher::InteractionAction(IPickable* pickable) {
    if (Refuses(pickable)) return;
    // Held until the last step calls Unlock, so the lock covers the whole wash.
    _frame.Lock(ApplianceFrame::LockOrder::InteractionUIFirst);
    // Made before the steps move the dishes; shared, because the step at kBackAt uses it after
    // this method has returned.
    auto hand = std::make_shared<HandReturn>(*pickable);
    // Counted at the press: the dishes are only clean 6.7 s later.
    HouseholdAppliance::InteractionAction(pickable);
    Open();

    eng::Ref<InteractableDishwasher> self(this);
    eng::Ref<eng::SceneObject> item(&pickable->Transform().gameObject());
    _frame.Play(*this, {{kInsideAt,
                         [self, item] {
                             InteractableDishwasher* d = self.Get();
                             eng::SceneObject* o = item.Get();
                             eng::Transform* inside = d ? d->_dishesPositionInDishwasher.Get() : nullptr;
                             if (!o || !inside) return;
                             PlayClip(d->_platesAudio);
                             eng::DOMove(o->transform(), inside->position(), kMoveInSeconds);
                             eng::DORotate(o->transform(), inside->eulerAngles(), kMoveInSeconds);
                             eng::DOScale(o->transform(), 1.f, kMoveInSeconds);
                         }},
                        {kCloseAt,
                         [self] {
                             if (InteractableDishwasher* d = self.Get()) d->Close();
                         }},
                        {kWashAt,
                         [self] {
                             InteractableDishwasher* d = self.Get();
                             if (!d) return;
                             EventManager::UI::ShowProcessUI.Raise(d->transform().position() + kBarShift,
                                                                   kWashSeconds);
                             PlayClip(d->_machineAudio);
                         }},
                        {kCleanAt,
                         [self, item] {
                             InteractableDishwasher* d = self.Get();
                             if (!d) return;
                             eng::SceneObject* o = item.Get();
                             // A missing item or one without IChangeable keeps its type; the door
                             // opens either way.
                             if (auto* changeable = o ? o->GetComponent<IChangeable>() : nullptr)
                                 changeable->ChangeItemType(d->_newItemType);
                             // The sequence opens, closes and opens again, so isOpen ends true and
                             // the next idle interaction closes the door.
                             d->Open();
                         }},
                        {kBackAt,
                         [self, hand] {
                             InteractableDishwasher* d = self.Get();
                             if (!d) return;
                             PlayClip(d->_platesAudio);
                             // The time left until the last step, so the return is given exactly
                             // the gap before the confetti and the unlock.
                             hand->Back(kDoneAt - kBackAt);
                         }},
                        {kDoneAt, [self] {
                             InteractableDishwasher* d = self.Get();
                             if (!d) return;
                             if (ParticlesManager* particles = ParticlesManager::Instance())
                                 particles->Play(ParticleType::ConfettiCircle);
                             d->_frame.Unlock();
                         }}});
}

// The clips are left out because PlayClip accepts null; the door is needed since TurnDoor would do
// nothing without it.
bool InteractableDishwasher::ReferencesSet() {
    return ApplianceFrame::CheckReferences(
        *this, {{"_dishesPositionInDishwasher", bool(_dishesPositionInDishwasher)}, {"_door", bool(_door)}});
}

bool InteractableDishwasher::FitsSequence(IPickable& pickable) {
    // Only the dishes know their hold offsets to come back into the hand.
    return pickable.Transform().gameObject().GetComponent<PickableDishes>() != nullptr;
}

void InteractableDishwasher::Reflect(eng::FieldTable<InteractableDishwasher>& f) {
    f.Add("_newItemType", &InteractableDishwasher::_newItemType, game::ItemType::None)
        .Add("_dishesPositionInDishwasher", &InteractableDishwasher::_dishesPositionInDishwasher)
        .Add("_door", &InteractableDishwasher::_door)
        .Add("_doorOpenRotation", &InteractableDishwasher::_doorOpenRotation, eng::Vector3{0.f})
        .Add("_doorCloseRotation", &InteractableDishwasher::_doorCloseRotation, eng::Vector3{0.f})
        .Add("_platesAudio", &InteractableDishwasher::_platesAudio)
        .Add("_machineAudio", &InteractableDishwasher::_machineAudio)
        .Add("isOpen", &InteractableDishwasher::isOpen, false);
}

}  // namespace game
