/*
 * Runs the fire emergency from its activation event to its success or give-up. The start locks the
 * player and input, then a routine moves the player, lights the fires and hands control back.
 * Fires report their end here, and the last one needed triggers completion. Both endings go
 * through DeactivationData, which returns the scene to idle. Two flags steer this: one covers the
 * whole emergency, the other just the timed start, during which the player is locked.
 */
#include "game/progression/EmergencyFireManager.h"

#include "engine/core/Reflection.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/ui/WaypointIndicator.h"
#include "game/framework/EventManager.h"
#include "game/framework/GameManager.h"
#include "game/framework/PlayerReferenceManager.h"
#include "game/progression/InteractableEmergencyFire.h"
#include "game/progression/Task.h"

namespace game {

namespace {
PlayerReferenceManager* Refs() {
    GameManager* gm = GameManager::Instance();
    return gm ? gm->PlayerReferenceManager.Get() : nullptr;
}
}  // namespace

// Pickups are not listened to yet; that handler is attached when an emergency starts and dropped
// when it ends.
void EmergencyFireManager::OnEnable() {
    using E = EventManager;
    E::Tasks::ActivateTaskAsEmergency.Attach(this, &EmergencyFireManager::OnEmergencyTaskStarted);
    E::Tasks::DeActivateEmergencyTask.Attach(this, &EmergencyFireManager::DeActivateTask);
    for (const auto& ref : emergencyFires)
        if (InteractableEmergencyFire* f = ref.Get())
            f->OnFireExtinguished.Attach(this, &EmergencyFireManager::OnFireExtinguished);
}

void EmergencyFireManager::OnDisable() {
    using E = EventManager;
    E::Tasks::ActivateTaskAsEmergency.Detach(this, &EmergencyFireManager::OnEmergencyTaskStarted);
    E::Tasks::DeActivateEmergencyTask.Detach(this, &EmergencyFireManager::DeActivateTask);
    E::Interactions::ItemPickUpEvent.Detach(this, &EmergencyFireManager::OnItemPickUp);
    for (const auto& ref : emergencyFires)
        if (InteractableEmergencyFire* f = ref.Get())
            f->OnFireExtinguished.Detach(this, &EmergencyFireManager::OnFireExtinguished);
}

bool EmergencyFireManager::IsFireTask(const std::shared_ptr<Task>& task) {
    return task && task->taskMiniGameType == TaskMiniGameType::FireExtinguisher;
}

void EmergencyFireManager::OnEmergencyTaskStarted(std::shared_ptr<Task> task) {
    // Emergencies of other mini-game types are ignored, and so is a second start while one is
    // running.
    if (!IsFireTask(task) || _running) return;
    _running = true;
    firesExtinguished = 0;
    // Detaching first keeps a single subscription even if an earlier one was left attached.
    EventManager::Interactions::ItemPickUpEvent.Detach(this, &EmergencyFireManager::OnItemPickUp);
    EventManager::Interactions::ItemPickUpEvent.Attach(this, &EmergencyFireManager::OnItemPickUp);
    EventManager::Interactions::DropCurrentPickedItem.RaiseIfHeard();
    EventManager::InputEvents::DisableInput.RaiseIfHeard();
    EventManager::UI::DoFadeAnim.RaiseIfHeard(FadeSeconds);
    SetPlayerControl(false);
    // Tells DeactivationData that the player is still locked and the routine still pending, so
    // giving up now has to undo both.
    _starting = true;
    StartRoutine(StartSequence());
}

// Switches the character controller on the player's object. It stays off while StartSequence
// writes the player's position directly. Without a game manager or controller this does nothing.
void EmergencyFireManager::SetPlayerControl(bool on) {
    if (PlayerReferenceManager* r = Refs())
        if (auto* cc = r->gameObject().GetComponent<eng::CharacterController>()) cc->SetEnabled(on);
}

// Times count from the start: the move comes at 1 s, and the second wait of 1.5 - 1 = 0.5 s brings
// play back at 1.5 s.
eng::Routine EmergencyFireManager::StartSequence() {
    co_await eng::RealSeconds(MoveSeconds);
    if (PlayerReferenceManager* r = Refs())
        if (eng::Transform* at = playerPos.Get())
            r->transform().SetPositionAndRotation(at->position(), at->rotation());
    co_await eng::RealSeconds(ReadySeconds - MoveSeconds);
    // From here on a give-up has no lock to undo, just fires, markers and the blocker.
    _starting = false;
    ShowMarkersAndFires();
    SetPlayerControl(true);
    if (eng::BoxCollider* box = blockCollider.Get()) box->SetEnabled(true);
    EventManager::InputEvents::EnableInput.RaiseIfHeard();
}

void EmergencyFireManager::ShowMarkersAndFires() {
    // EmergencyTaskManager hides all markers when it starts an emergency; they must be shown again
    // for the extinguisher's marker to guide the player.
    eng::WaypointIndicator::ShowAll();
    if (eng::SceneObject* ext = extinguisher.Get())
        if (eng::Transform* at = extinguisherPos.Get()) ext->transform().SetPosition(at->position());
    if (eng::WaypointIndicator* wp = fireExtinguisherWP.Get()) {
        wp->SetEnabled(true);
        // The marker's parent is switched together with it, matching HideExtinguisherMarker.
        if (eng::Transform* parent = wp->transform().parent()) parent->gameObject().SetActive(true);
    }
    for (const auto& ref : emergencyFires)
        if (InteractableEmergencyFire* f = ref.Get()) f->ActivateFire();
}

// Once the extinguisher is in hand its marker has no more use; other items leave it showing.
void EmergencyFireManager::OnItemPickUp(ItemType item) {
    if (item == ItemType::Extinguisher) HideExtinguisherMarker();
}

void EmergencyFireManager::HideExtinguisherMarker() {
    if (eng::WaypointIndicator* wp = fireExtinguisherWP.Get()) {
        wp->SetEnabled(false);
        if (eng::Transform* parent = wp->transform().parent()) parent->gameObject().SetActive(false);
    }
}

void EmergencyFireManager::OnFireExtinguished() {
    // A fire that finishes outside a running emergency (given up meanwhile) counts for nothing.
    if (!_running) return;
    ++firesExtinguished;
    // With three fires listed, the third report completes the emergency.
    if (firesExtinguished >= static_cast<int>(emergencyFires.size())) CompleteEmergencyTask();
}

// Cleans up before reporting, so handlers of the completion event find this manager idle. The null
// task stands for whichever emergency is running, which EmergencyTaskManager accepts.
void EmergencyFireManager::CompleteEmergencyTask() {
    DeactivationData();
    EventManager::Tasks::OnEmergencyTaskComplete.RaiseIfHeard(nullptr);
    EventManager::Interactions::DropCurrentPickedItem.RaiseIfHeard();
}

// The give-up path: it cleans up without reporting success, and ignores tasks that aren't fire
// tasks, null included.
void EmergencyFireManager::DeActivateTask(std::shared_ptr<Task> task) {
    if (!IsFireTask(task)) return;
    DeactivationData();
}

// Shared end of success and give-up. The running flag drops first, so a fire that reports its end
// while being switched off below is not counted.
void EmergencyFireManager::DeactivationData() {
    _running = false;
    if (_starting) {
        // Given up during the fade: the start must not bring the fires back, nor keep the player still.
        _starting = false;
        StopAllRoutines();
        SetPlayerControl(true);
        EventManager::InputEvents::EnableInput.RaiseIfHeard();
    }
    if (eng::BoxCollider* box = blockCollider.Get()) box->SetEnabled(false);
    for (const auto& ref : emergencyFires)
        if (InteractableEmergencyFire* f = ref.Get()) f->DeActivateFire();
    firesExtinguished = 0;
    HideExtinguisherMarker();
    EventManager::Interactions::ItemPickUpEvent.Detach(this, &EmergencyFireManager::OnItemPickUp);
}

// Lists the scene references alone; the fire count and both flags are runtime state and start
// afresh.
void EmergencyFireManager::Reflect(eng::FieldTable<EmergencyFireManager>& f) {
    f.Add("emergencyFires", &EmergencyFireManager::emergencyFires)
        .Add("blockCollider", &EmergencyFireManager::blockCollider)
        .Add("extinguisher", &EmergencyFireManager::extinguisher)
        .Add("fireExtinguisherWP", &EmergencyFireManager::fireExtinguisherWP)
        .Add("extinguisherPos", &EmergencyFireManager::extinguisherPos)
        .Add("playerPos", &EmergencyFireManager::playerPos);
}

}  // namespace game
