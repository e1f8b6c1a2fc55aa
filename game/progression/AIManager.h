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

    /// The student registered for the role; null, with a log line, for a role nobody plays.
    InteractableStudent* GetByName(TaskCharacter role);

    static void Reflect(eng::FieldTable<AIManager>& f);

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace game
