/*
 * Provides a fixture that creates pupils, enters them in the roster under successive roles and
 * builds tasks naming those roles, along with helpers for panel images and texts. The constructor
 * makes only the roster; a test adds the pupils it needs through AddPupil. A pupil's role follows
 * from its place in pupils, and AllRoles relies on that, so pupils should be added in no other
 * way.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/progression/AIManager.h"
#include "game/progression/AI_ItemRefrences.h"
#include "game/progression/InteractableStudent.h"
#include "tests/game/school/SchoolTestSupport.h"

namespace game::test {

/// The school duties' player plus pupils standing in a row 5 m ahead of the duty's spot, registered for
/// their roles, each with a body the view can rest on.
class PupilsTest : public SchoolTest {
public:
    PupilsTest() {
        eng::SceneObject* reg = world().CreateObject("AIManager", nullptr);
        roster = reg->AddComponent<AIManager>();
    }

    // Counts on from Student1, so Role(0) is Student1 itself. It relies on the pupils' roles
    // having consecutive values, and i must stay within them.
    static TaskCharacter Role(int i) {
        return static_cast<TaskCharacter>(static_cast<int>(TaskCharacter::Student1) + i);
    }

    InteractableStudent* AddPupil(eng::Vector3 at) {
        int i = static_cast<int>(pupils.size());
        eng::SceneObject* o = world().CreateObject("Student" + std::to_string(i + 1), nullptr);
        // Stays inactive until the collider, the role and the item references are set, so that
        // activation meets a complete pupil.
        o->SetActive(false);
        o->SetLayer(eng::Layers::NameToLayer("Interactable"));
        o->transform().SetPosition(at);
        auto* body = o->AddComponent<eng::BoxCollider>();
        // With the centre 1 up and a height of 1.6, the body reaches from 0.2 to 1.8 above the
        // pupil's origin.
        body->center = {0.f, 1.f, 0.f};
        body->size = {0.6f, 1.6f, 0.6f};
        auto* s = o->AddComponent<InteractableStudent>();
        s->character = Role(i);
        s->_itemRefs = o->AddComponent<AI_ItemRefrences>();
        o->SetActive(true);
        roster->allStudents.push_back({Role(i), s});
        pupils.push_back(s);
        return s;
    }

    // Characters are given by role only, and the second half of each entry is left null. They keep
    // the order of roles.
    std::shared_ptr<Task> TaskFor(std::vector<TaskCharacter> roles, TaskMiniGameType type,
                                  InteractionTarget first = InteractionTarget::None) {
        auto task = MakeTask(type, first);
        for (TaskCharacter r : roles)
            task->taskCharacters.push_back({r, nullptr});
        return task;
    }

    std::vector<TaskCharacter> AllRoles() const {
        std::vector<TaskCharacter> roles;
        for (size_t i = 0; i < pupils.size(); ++i)
            roles.push_back(Role(static_cast<int>(i)));
        return roles;
    }

    eng::Image* AddImage(eng::SceneObject* parent, const char* name) {
        eng::SceneObject* o = Child(parent, name);
        o->AddComponent<eng::RectTransform>();
        return o->AddComponent<eng::Image>();
    }
    eng::Text* AddText(eng::SceneObject* parent, const char* name) {
        eng::SceneObject* o = Child(parent, name);
        o->AddComponent<eng::RectTransform>();
        return o->AddComponent<eng::Text>();
    }

    AIManager* roster = nullptr;
    std::vector<InteractableStudent*> pupils;
};

}  // namespace game::test
