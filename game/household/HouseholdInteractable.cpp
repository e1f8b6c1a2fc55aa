/*
 * Ties an object to the one task that armed it. An activation that ConcernsTask accepts is stored
 * and passed to Arm, and the completion of that same task leads to Disarm. A later matching
 * activation replaces the stored task without a Disarm in between.
 */
#include "game/household/HouseholdInteractable.h"

#include "game/framework/EventManager.h"
#include "game/progression/Task.h"

namespace game {

void HouseholdInteractable::OnEnable() {
    BaseInteractable::OnEnable();
    if (!hooksTasks) return;
    EventManager::Tasks::OnTaskActivated.Attach(this, &HouseholdInteractable::OnTaskActivated);
    EventManager::Tasks::OnTaskCompleted.Attach(this, &HouseholdInteractable::OnTaskCompleted);
}

void HouseholdInteractable::OnDisable() {
    // Detaching does not look at `hooksTasks`, so clearing the flag while enabled cannot leave a
    // handler attached.
    EventManager::Tasks::OnTaskActivated.Detach(this, &HouseholdInteractable::OnTaskActivated);
    EventManager::Tasks::OnTaskCompleted.Detach(this, &HouseholdInteractable::OnTaskCompleted);
    BaseInteractable::OnDisable();
}

void HouseholdInteractable::OnTaskActivated(std::shared_ptr<Task> task) {
    if (!task || !ConcernsTask(*task)) return;
    _thisTask = std::move(task);
    Arm(*_thisTask);
}

void HouseholdInteractable::OnTaskCompleted(std::shared_ptr<Task> task) {
    // Another task's completion leaves an armed object armed.
    if (!_thisTask || task != _thisTask) return;
    // Cleared before Disarm, so an override already sees ThisTask() as null.
    _thisTask.reset();
    Disarm();
}

}  // namespace game
