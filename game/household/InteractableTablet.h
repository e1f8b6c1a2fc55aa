#pragma once

#include <memory>

#include "engine/core/Ref.h"
#include "game/household/HouseholdInteractable.h"

namespace eng {
class SceneObject;
template <class C>
class FieldTable;
}  // namespace eng

namespace game {

class Task;

/// The tablet: while enabled a tap opens the test-checking panel, whose finish tells the daughter and
/// reports the check; once checked (or authored disabled) a tap only flips its lock screen.
class InteractableTablet : public HouseholdInteractable {
public:
    eng::Ref<eng::SceneObject> _lockScreen;
    bool isOn = false;
    bool isEnabled = true;

    void IdleInteraction(IPickable* pickable) override;
    /// Handed to the panel; called after its last question.
    void OnTestComplete();
    void OnNewTaskAdded(std::shared_ptr<Task> /*task*/) {}

    static void Reflect(eng::FieldTable<InteractableTablet>& f);

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace game
