/*
 * Runs one door leaf as a two-state switch: isOpen holds the state, and opening and closing both
 * end in Swing, which turns the leaf. A player's press goes through IdleInteraction to ToggleDoor,
 * a character comes in through AIOpenDoor, and both open the door with the Open overload that
 * takes a vector and can start the AutoClose routine. _closeRoutine stays set while that routine
 * waits, so a second one is not started beside it.
 */
#include "game/interaction/Interactable_SingleDoor.h"

#include "engine/core/Reflection.h"
#include "engine/physics/Collider.h"
#include "engine/time/tween/TransformTweens.h"
#include "game/framework/EventManager.h"
#include "game/framework/Toast.h"
#include "game/interaction/DoorCloser.h"

namespace game {

namespace {
constexpr float kSwingSeconds = 0.5f;
constexpr float kCloseCheckSeconds = 3.f;
constexpr float kDoorSoundVolume = 0.7f;
constexpr float kToastSeconds = 1.5f;

// Nobody answering counts as completed: only an explicit "no" holds the doors back.
bool TutorialHoldsDoors() {
    auto done = EventManager::TutorialOnboarding::IsTutorialCompleted.Raise();
    return done.has_value() && !*done;
}

void ShowToast(const char* message) {
    if (Toast* toast = Toast::current()) toast->Show(message, kToastSeconds, false);
}
}  // namespace

void Interactable_SingleDoor::IdleInteraction(IPickable* /*pickable*/) {
    // The tutorial is asked first, so while it holds the doors a locked one shows the class
    // message too.
    if (TutorialHoldsDoors())
        ShowToast("Go to Science Class");
    else if (isUnlocked)
        ToggleDoor();
    else
        ShowToast("Area Locked");
}

void Interactable_SingleDoor::ToggleDoor() {
    if (isOpen) {
        Close();
        EventManager::Sounds::PlaySoundOneShotEnum.RaiseIfHeard(SoundEffect::DoorClose, kDoorSoundVolume);
    } else {
        // The overload with a vector is needed here, as Open() without one never starts the
        // automatic close.
        Open(targetVectorOpen);
        EventManager::Sounds::PlaySoundOneShotEnum.RaiseIfHeard(SoundEffect::DoorOpen, kDoorSoundVolume);
    }
    EventManager::Haptics::PlayHaptic.RaiseIfHeard(GameHaptic::MediumImpact);
}

void Interactable_SingleDoor::Open(eng::Vector3 vector) {
    if (isOpen) return;
    // The state flips when the swing starts, not when it ends, so a press halfway through already
    // counts as a close.
    isOpen = true;
    Swing(vector);
    // Before the tutorial is done a door opened this way stays open.
    if (!_closeRoutine && isActiveAndEnabled() && !TutorialHoldsDoors())
        _closeRoutine = StartRoutine(AutoClose());
}

void Interactable_SingleDoor::Open() {
    if (isOpen) return;
    isOpen = true;
    Swing(targetVectorOpen);
}

void Interactable_SingleDoor::Close() {
    if (!isOpen) return;
    Close(targetVectorClose);
}

void Interactable_SingleDoor::Close(eng::Vector3 vector) {
    isOpen = false;
    Swing(vector);
}

void Interactable_SingleDoor::AIOpenDoor(eng::Vector3 vector) {
    // Open does not look at the lock itself, so it has to be checked here.
    if (!isOpen && isUnlocked) Open(vector);
}

void Interactable_SingleDoor::Lock() {
    isUnlocked = false;
    if (_closeRoutine) StopRoutine(_closeRoutine);
    _closeRoutine = {};
}

void Interactable_SingleDoor::Swing(eng::Vector3 euler) {
    // A swing in progress is replaced from where it stands, so a second press reverses it.
    _swing.Kill();
    if (eng::Collider* c = _collider.Get()) c->SetEnabled(false);
    _swing = eng::DOLocalRotate(transform(), euler, kSwingSeconds).SetTarget(*this).OnComplete([this] {
        if (eng::Collider* c = _collider.Get()) c->SetEnabled(true);
    });
}

eng::Routine Interactable_SingleDoor::AutoClose() {
    // The first look comes after 3 seconds and repeats every 3: a doorway that clears at second 4
    // is closed at second 6. Without a closer the door shuts at the first look.
    while (true) {
        co_await eng::Seconds(kCloseCheckSeconds);
        DoorCloser* doorway = closer.Get();
        if (!doorway || doorway->SafeToClose()) break;
    }
    // Emptied before the routine ends, or the next Open would take it for a running one and start
    // none.
    _closeRoutine = {};
    // A press may have closed the door during the wait.
    if (isOpen) Close(targetVectorClose);
}

void Interactable_SingleDoor::OnDisable() {
    // Deactivation stops the routine; an empty slot lets the next opening close again.
    _closeRoutine = {};
}

void Interactable_SingleDoor::Reflect(eng::FieldTable<Interactable_SingleDoor>& f) {
    f.Add("isUnlocked", &Interactable_SingleDoor::isUnlocked, true)
        .Add("targetVectorOpen", &Interactable_SingleDoor::targetVectorOpen, eng::Vector3{0.f, 90.f, 0.f})
        .Add("targetVectorClose", &Interactable_SingleDoor::targetVectorClose, eng::Vector3{0.f})
        .Add("_collider", &Interactable_SingleDoor::_collider)
        .Add("closer", &Interactable_SingleDoor::closer)
        .Add("isOpen", &Interactable_SingleDoor::isOpen, false);
}

}  // namespace game
