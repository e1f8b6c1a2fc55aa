/*
 * Finds students by role in a list, either for a caller that holds a register or for one that asks
 * through the hub. Lookup() picks between the two, and both end in GetByName(). Only a register
 * with answersLookups set when it is enabled hooks itself to the hub.
 */
#include "game/progression/AIManager.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "game/framework/EventManager.h"
#include "game/progression/InteractableStudent.h"

namespace game {

void AIManager::OnEnable() {
    if (!answersLookups) return;
    eng::Hook(true, EventManager::Character::GetAIByName, this, &AIManager::GetByName);
}

void AIManager::OnDisable() {
    // Unhooks whatever answersLookups says now, so clearing the flag while enabled can't leave the
    // handler attached.
    eng::Hook(false, EventManager::Character::GetAIByName, this, &AIManager::GetByName);
}

InteractableStudent* AIManager::GetByName(TaskCharacter role) {
    // The first entry with the role wins; a later duplicate is never reached, even if the first
    // one's student is null.
    auto it = std::ranges::find(allStudents, role, &Entry::role);
    InteractableStudent* student = it == allStudents.end() ? nullptr : it->student.Get();
    // Callers expect a student for every role they ask; say which one is missing instead of failing
    // somewhere later.
    if (!student) eng::Log::Warning("AIManager: no student plays {}; lookup skipped", game::ToString(role));
    return student;
}

InteractableStudent* AIManager::Lookup(const eng::Ref<AIManager>& own, TaskCharacter role) {
    // A register that is set has the final word: if it lacks the role the result is null, with no
    // second try through the hub.
    if (AIManager* manager = own.Get()) return manager->GetByName(role);
    return EventManager::Character::GetAIByName.Raise(role).value_or(nullptr);
}

void AIManager::Entry::Reflect(eng::FieldTable<Entry>& f) {
    f.Add("role", &Entry::role, TaskCharacter::NONE).Add("student", &Entry::student);
}

void AIManager::Reflect(eng::FieldTable<AIManager>& f) {
    f.Add("allStudents", &AIManager::allStudents).Add("answersLookups", &AIManager::answersLookups, true);
}

}  // namespace game
