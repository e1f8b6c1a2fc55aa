#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/interaction/BaseInteractable.h"
#include "game/progression/AIStates.h"
#include "game/progression/TaskCharacter.h"

namespace eng {
class AudioClip;
class NavMeshAgent;
}  // namespace eng

namespace game {

class AIData;
class AIDialogues;
class AI_Animator;
class AI_ItemRefrences;
class ExpressionsHandler;
class Task;
struct TaskAi;

/// A household member, guest or school character taking part in tasks: walks to its place for a
/// task, activates handed tasks on arrival, reacts to the items it is given and patrols otherwise.
class InteractableCharacter : public BaseInteractable {
public:
    using TaskPtr = std::shared_ptr<Task>;
    using ClipList = std::vector<std::shared_ptr<eng::AudioClip>>;

    bool canGiveTask = false;
    eng::Ref<AIDialogues> aiDialogues;
    eng::Ref<AI_Animator> _animator;
    eng::Ref<AI_ItemRefrences> _itemRefs;
    eng::Ref<eng::NavMeshAgent> _agent;
    AIStates _currentState = AIStates::Patrol;
    TaskCharacter character = TaskCharacter::NONE;
    TaskPtr _currentTask;
    eng::Ref<ExpressionsHandler> expressions;
    ClipList taskClips;
    ClipList reminderCallout;
    int reminderCalloutInterval = 30;
    float timeSinceTaskStart = 0.f;
    bool reminderCalloutAllowed = false;
    ClipList idleClips;
    float _idleClipDelay = 3.f;
    float idleClipLastCall = 0.f;
    bool canActivateTask = false;
    bool _positionedForTask = false;
    eng::Vector3 _walkablePosition{0.f};

    AIStates CurrentState() const { return _currentState; }
    /// The entry of the task that names this character, or null.
    const TaskAi* IsCharacterTask(const TaskPtr& task) const;
    bool GetAIDataForTask(std::shared_ptr<AIData>& out) const;
    /// Takes the task pose at the task position; the state machine calls it on arrival.
    void PositionedForTask();
    void StartTask();
    void StartPatrolForcefully(float delay);
    void MoveCharacterToNewTask(TaskPtr task);
    /// An item used on the character without one in hand.
    void InteractionAction();
    void InteractionAction(IPickable* pickable) override;
    void IdleInteraction(IPickable* pickable) override;
    void PlayCallOutSound();
    bool CanIdleTalk();

    void OnMoveToTaskPos(TaskPtr task);
    void OnNewTaskAdded(TaskPtr task);
    void StartPatrol();
    void MoveToTarget();
    void SetToPatrolling();

    static void Reflect(eng::FieldTable<InteractableCharacter>& f);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    /// Attaches the hub handlers when `on`, detaches them otherwise; subclasses extend it.
    virtual void Bind(bool on);
    /// The reaction every item-use path shares.
    void UsePickable();

private:
    void PreMoveAIToPosition(TaskPtr task);
    void ActivateEmergencyTaskUI(TaskPtr task);
    void ForceMoveToPosition(TaskPtr task);
    void ForceMoveForEmergencyTask(TaskPtr task);
    void OnUseExternalItem(InteractionTarget target);
    void OnTimerTick();
    void ResetTimer(TaskPtr task, std::shared_ptr<TaskData> step);
    void SetState(AIStates state);
    void AcceptTaskItems(const TaskPtr& task);
    void WarpToTaskPosition(const TaskPtr& task);
};

}  // namespace game
