#pragma once

#include <memory>
#include <string>

#include "game/interaction/BaseInteractable.h"

namespace game {

class Task;

/// Base of the home's task objects: they highlight and show their name, and those that prepare for a
/// task hear activations while active, arm for the one they concern and disarm only when that same
/// task completes.
class HouseholdInteractable : public BaseInteractable, public IHighlight, public IName {
public:
    std::string Name() override { return BaseInteractable::Name(); }
    void OnHighlightStart() override { BaseInteractable::OnHighlightStart(); }
    void OnHighlightEnd() override { BaseInteractable::OnHighlightEnd(); }
    /// The task whose activation armed this object; null while disarmed.
    const std::shared_ptr<Task>& ThisTask() const { return _thisTask; }

protected:
    /// Set by classes that arm for tasks, before the object becomes active.
    bool hooksTasks = false;

    /// True when the activated task concerns this object (see TaskHooks).
    virtual bool ConcernsTask(const Task& /*task*/) { return false; }
    virtual void Arm(const Task& /*task*/) {}
    virtual void Disarm() {}

    void OnEnable() override;
    void OnDisable() override;

private:
    void OnTaskActivated(std::shared_ptr<Task> task);
    void OnTaskCompleted(std::shared_ptr<Task> task);

    std::shared_ptr<Task> _thisTask;
};

}  // namespace game
