#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/progression/TaskCharacter.h"

namespace eng {
template <class C>
class FieldTable;
}  // namespace eng

namespace game {

class InteractableStudent;

/// The school's register of students by the role each plays, answering lookups from the activities.
class AIManager : public eng::Behaviour {
public:
    struct Entry {
        TaskCharacter role = TaskCharacter::NONE;
        eng::Ref<InteractableStudent> student;
        static void Reflect(eng::FieldTable<Entry>& f);
    };
    std::vector<Entry> allStudents;
    /// False for a register that serves only the activities pointing at it, so the school's own
    /// register keeps answering the hub's lookups by role.
    bool answersLookups = true;

    /// The student registered for the role; null, with a log line, for a role nobody plays.
    InteractableStudent* GetByName(TaskCharacter role);
    /// The student for the role from `own` when it is set, else from the register answering the hub.
    static InteractableStudent* Lookup(const eng::Ref<AIManager>& own, TaskCharacter role);

    static void Reflect(eng::FieldTable<AIManager>& f);

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace game
