/*
 * Drives one character through the task cycle by moving _currentState between patrolling, walking
 * to a task, standing in its pose and reacting to an item. Events from EventManager hand over a
 * Task, which is kept in _currentTask if it names this character and supplies the pose, animations
 * and sounds through its AIData. The handlers mostly just set the state, and the walking itself
 * happens outside this code, which expects PositionedForTask to be called on arrival. The item-use
 * paths meet in UsePickable, which plays the reaction and schedules the return to patrol. Delayed
 * moves go through Invoke, so a handler that takes a new task first has to deal with a patrol that
 * is still pending.
 */
#include "game/progression/InteractableCharacter.h"

#include <algorithm>

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/time/Time.h"
#include "engine/time/tween/TransformTweens.h"
#include "engine/time/tween/Tween.h"
#include "game/framework/EventManager.h"
#include "game/framework/UIManager.h"
#include "game/progression/AIDialogues.h"
#include "game/progression/AI_Animator.h"
#include "game/progression/AI_ItemRefrences.h"
#include "game/progression/AudioClipField.h"
#include "game/progression/CutsceneManager.h"
#include "game/progression/EmergencyTaskBubble.h"
#include "game/progression/EmergencyTaskManager.h"
#include "game/progression/ExpressionsHandler.h"
#include "game/progression/Task.h"
#include "game/progression/TaskData.h"

namespace game {

namespace {
using E = EventManager;
// Seconds a character in a busy state is left to finish before it sets off for the next task;
// MoveCharacterToNewTask uses the shorter delay below instead.
constexpr float kBusyMoveDelay = 7.f;
constexpr float kNewTaskMoveDelay = 1.f;
constexpr float kPatrolAfterReaction = 10.f;
constexpr float kPlaceSeconds = 0.3f;
constexpr float kEndPointDelay = 0.1f;
constexpr float kEmergencyStep = 0.1f;
constexpr float kReactionFace = 3.f;
constexpr float kReminderVolume = 0.75f;
constexpr float kCallOutDelay = 2.f;

// Walking to a task already counts as busy, so a move order that arrives on the way also waits out
// kBusyMoveDelay.
bool Busy(AIStates s) {
    return s == AIStates::MoveToTask || s == AIStates::Task || s == AIStates::PerformTask;
}

// Returns a pointer into the list, or null when it is empty, so use it before the list can change.
// The index relies on Range excluding its upper bound: three clips give 0, 1 or 2.
template <class T>
const std::shared_ptr<eng::AudioClip>* RandomClip(const std::vector<T>& clips) {
    if (clips.empty()) return nullptr;
    return &clips[static_cast<size_t>(eng::Random::Range(0, static_cast<int>(clips.size())))];
}
}  // namespace

// References already set on the component win; the lookup on the same object just fills the gaps.
// Accepted items start empty because AcceptTaskItems adds them as tasks arrive.
void InteractableCharacter::Awake() {
    BaseInteractable::Awake();
    _agent = gameObject().GetComponent<eng::NavMeshAgent>();
    if (!_animator) _animator = gameObject().GetComponent<AI_Animator>();
    if (!_itemRefs) _itemRefs = gameObject().GetComponent<AI_ItemRefrences>();
    if (!aiDialogues) aiDialogues = gameObject().GetComponent<AIDialogues>();
    requiredItems.clear();
}

void InteractableCharacter::OnEnable() {
    Bind(true);
}

void InteractableCharacter::OnDisable() {
    Bind(false);
}

// One list serves both attaching and detaching, so a handler added here is also released on
// disable. OnTaskActivated carries two handlers: one moves the character, the other updates its
// bubble.
void InteractableCharacter::Bind(bool on) {
    using C = InteractableCharacter;
    eng::Hook(on, E::Tasks::AIAddTask, this, &C::OnNewTaskAdded);
    eng::Hook(on, E::Tasks::AIMoveToTaskPos, this, &C::OnMoveToTaskPos);
    eng::Hook(on, E::Tasks::OnTaskActivated, this, &C::PreMoveAIToPosition);
    eng::Hook(on, E::Tasks::OnTaskActivated, this, &C::ActivateEmergencyTaskUI);
    eng::Hook(on, E::Tasks::OnEmergencyTaskComplete, this, &C::ActivateEmergencyTaskUI);
    eng::Hook(on, E::Tasks::DeActivateEmergencyTask, this, &C::ActivateEmergencyTaskUI);
    eng::Hook(on, E::Tasks::StartTaskMiniGame, this, &C::ForceMoveToPosition);
    eng::Hook(on, E::Character::ForceMoveCharacter, this, &C::ForceMoveForEmergencyTask);
    eng::Hook(on, E::Character::OnCharacterItemUse, this, &C::OnUseExternalItem);
    eng::Hook(on, E::Timer::OnTickGameTime, this, &C::OnTimerTick);
    eng::Hook(on, E::Tasks::OnTaskStepCompleted, this, &C::ResetTimer);
}

void InteractableCharacter::SetState(AIStates state) {
    if (state != _currentState)
        eng::Log::Info("{}: {} -> {}", gameObject().name, game::ToString(_currentState),
                       game::ToString(state));
    _currentState = state;
}

// The result points into the task's own list, so it must not outlive the task. A null task gives
// null, which lets handlers pass on whatever an event delivers.
const TaskAi* InteractableCharacter::IsCharacterTask(const TaskPtr& task) const {
    if (!task) return nullptr;
    for (const TaskAi& entry : task->taskCharacters)
        if (entry.character == character) return &entry;
    return nullptr;
}

// True guarantees both a non-null `out` and a non-null _currentTask, which UsePickable relies on
// when it reads finishExpression.
bool InteractableCharacter::GetAIDataForTask(std::shared_ptr<AIData>& out) const {
    out = _currentTask ? _currentTask->GetAIDataFor(character) : nullptr;
    return out != nullptr;
}

// Nothing else tells a character what it accepts, so a task's own steps do: the items used on this
// character's target become acceptable while it serves the task.
void InteractableCharacter::AcceptTaskItems(const TaskPtr& task) {
    for (const auto& step : task->taskData) {
        if (!step || step->taskType != TaskType::Interact || step->interactionTarget != interactableType)
            continue;
        // The same task can come through OnNewTaskAdded and again through OnMoveToTaskPos, so an
        // item already listed is not added twice.
        if (std::ranges::find(requiredItems, step->interactionItem) == requiredItems.end())
            requiredItems.push_back(step->interactionItem);
    }
}

// Sends the character to its place without letting the arrival activate anything: canActivateTask
// is cleared, so PositionedForTask stays silent. A patrolling character sets off at once, one in
// PerformTask after 7 seconds. The pending patrol is cancelled first, or it could pull the
// character away from the new task.
void InteractableCharacter::OnMoveToTaskPos(TaskPtr task) {
    if (!IsCharacterTask(task)) return;
    CancelInvoke(&InteractableCharacter::StartPatrol);
    canActivateTask = false;
    _currentTask = task;
    AcceptTaskItems(task);
    if (Busy(_currentState))
        Invoke(&InteractableCharacter::MoveToTarget, kBusyMoveDelay);
    else
        SetState(AIStates::MoveToTask);
}

void InteractableCharacter::PreMoveAIToPosition(TaskPtr task) {
    OnMoveToTaskPos(std::move(task));
}

void InteractableCharacter::OnNewTaskAdded(TaskPtr task) {
    if (!IsCharacterTask(task)) return;
    canActivateTask = true;
    AIStates before = _currentState;
    // The handed task always becomes the one this character serves, so the activation raised on
    // arrival (or at once when already in place) names the task that was handed over.
    _currentTask = task;
    AcceptTaskItems(task);
    // Already walking: the arrival raises the activation, because canActivateTask is now set and
    // _currentTask names the new task.
    if (before == AIStates::MoveToTask) return;
    // Already in the task pose, so no arrival will follow and the activation has to be raised
    // here.
    if (before == AIStates::Task) {
        E::Tasks::AIActivateTask.Raise(_currentTask);
        return;
    }
    CancelInvoke(&InteractableCharacter::StartPatrol);
    if (before == AIStates::PerformTask)
        Invoke(&InteractableCharacter::MoveToTarget, kBusyMoveDelay);
    else
        SetState(AIStates::MoveToTask);
}

void InteractableCharacter::MoveToTarget() {
    SetState(AIStates::MoveToTask);
    if (AI_ItemRefrences* items = _itemRefs.Get()) items->DisableAllItems();
}

void InteractableCharacter::SetToPatrolling() {
    SetState(AIStates::Patrol);
    if (AI_ItemRefrences* items = _itemRefs.Get()) items->DisableAllItems();
}

// Without AI data for this character nothing changes and the state stays as it was. Otherwise the
// agent is switched off before the tweens start, so that it does not steer against them.
void InteractableCharacter::PositionedForTask() {
    std::shared_ptr<AIData> data;
    if (!GetAIDataForTask(data)) return;
    _positionedForTask = true;
    if (eng::NavMeshAgent* agent = _agent.Get()) agent->SetEnabled(false);
    // Remembered before the tween moves the character, because StartPatrol puts it back here
    // before the agent is switched on again.
    _walkablePosition = transform().position();
    eng::DOMove(transform(), data->taskPosition, kPlaceSeconds);
    eng::DOLocalRotate(transform(), data->taskRotation, kPlaceSeconds);
    SetState(AIStates::Task);
    if (canActivateTask) E::Tasks::AIActivateTask.Raise(_currentTask);
}

// Cancelling the patrol keeps a StartPatrol left over from an earlier reaction from ending this
// task's idle pose.
void InteractableCharacter::StartTask() {
    CancelInvoke(&InteractableCharacter::StartPatrol);
    std::shared_ptr<AIData> data;
    if (!GetAIDataForTask(data)) return;
    if (AI_Animator* a = _animator.Get()) a->CrossFadeState(data->onTaskIdleAnimName);
}

// Animation, sound and face need AI data, but the closing steps run without it too: the accepted
// items are dropped and patrol is due in 10 seconds. The state is left alone, so callers set
// PerformTask themselves.
void InteractableCharacter::UsePickable() {
    std::shared_ptr<AIData> data;
    if (GetAIDataForTask(data)) {
        if (AI_Animator* a = _animator.Get()) a->CrossFadeState(data->onItemUseAnimName);
        if (data->reactionSound) E::Sounds::PlaySoundOneShotClip.Raise(data->reactionSound, 1.f);
        if (ExpressionsHandler* face = expressions.Get())
            face->Express(_currentTask->finishExpression, kReactionFace);
    }
    reminderCalloutAllowed = false;
    requiredItems.clear();
    Invoke(&InteractableCharacter::StartPatrol, kPatrolAfterReaction);
}

// The given object is hidden and the character's own copy of that item type is shown instead. A
// null pickable counts as ItemType::None, and the reaction still plays.
void InteractableCharacter::InteractionAction(IPickable* pickable) {
    BaseInteractable::InteractionAction(pickable);
    UsePickable();
    ItemType type = pickable ? pickable->ItemType() : ItemType::None;
    if (pickable) pickable->Transform().gameObject().SetActive(false);
    if (AI_ItemRefrences* items = _itemRefs.Get()) items->EnableItem(type);
    hasIdleAction = true;
    eng::Ref<InteractableCharacter> self(this);
    // The flag drops a moment later instead of within this call; the Ref covers a character
    // destroyed in the meantime.
    eng::Tween::DelayedCall(kEndPointDelay, [self] {
        if (self) self->isInteractionEndPoint = false;
    });
    canActivateTask = false;
    SetState(AIStates::PerformTask);
}

void InteractableCharacter::InteractionAction() {
    UsePickable();
    SetState(AIStates::PerformTask);
}

void InteractableCharacter::OnUseExternalItem(InteractionTarget target) {
    if (target != interactableType) return;
    UsePickable();
    SetState(AIStates::PerformTask);
}

// Holds PerformTask for `delay` seconds and then patrols through SetToPatrolling, which does not
// wait for a running cutscene as StartPatrol does.
void InteractableCharacter::StartPatrolForcefully(float delay) {
    canActivateTask = false;
    hasIdleAction = true;
    isInteractionEndPoint = false;
    SetState(AIStates::PerformTask);
    Invoke(&InteractableCharacter::SetToPatrolling, delay);
}

void InteractableCharacter::MoveCharacterToNewTask(TaskPtr task) {
    if (!IsCharacterTask(task)) return;
    _currentTask = task;
    Invoke(&InteractableCharacter::MoveToTarget, kNewTaskMoveDelay);
}

// During a cutscene the patrol is put off until the cutscene's completion event calls this method
// again. Detaching before attaching keeps a single subscription however often it is called
// meanwhile.
void InteractableCharacter::StartPatrol() {
    if (CutsceneManager::isCutSceneActive) {
        E::CutScene::OnCutSceneComplete.Detach(this, &InteractableCharacter::StartPatrol);
        E::CutScene::OnCutSceneComplete.Attach(this, &InteractableCharacter::StartPatrol);
        return;
    }
    E::CutScene::OnCutSceneComplete.Detach(this, &InteractableCharacter::StartPatrol);
    // Undoes PositionedForTask. The position is restored before the agent is enabled, so the agent
    // starts from ground it was walking on and not from the task pose.
    if (_positionedForTask) {
        _positionedForTask = false;
        transform().SetPosition(_walkablePosition);
        if (eng::NavMeshAgent* agent = _agent.Get()) agent->SetEnabled(true);
    }
    SetState(AIStates::Patrol);
    if (AI_ItemRefrences* items = _itemRefs.Get()) items->DisableAllItems();
}

// The voice line plays regardless; the popup needs a character that can give tasks and serves
// none, with no emergency task running.
void InteractableCharacter::IdleInteraction(IPickable* /*pickable*/) {
    if (AIDialogues* d = aiDialogues.Get()) d->PlaySoundOnInteraction();
    if (canGiveTask && !EmergencyTaskManager::isEmergencyTaskActive && !_currentTask)
        E::Tasks::ShowEmergencyTaskPopup.Raise(character);
}

// Three different events share this handler. The bubble hides when the task involves this
// character and shows otherwise, which includes a null task.
void InteractableCharacter::ActivateEmergencyTaskUI(TaskPtr task) {
    if (!canGiveTask) return;
    EmergencyTaskBubble* bubble = gameObject().GetComponent<EmergencyTaskBubble>();
    if (!bubble) return;
    if (IsCharacterTask(task))
        bubble->DeActivateUI();
    else
        bubble->ActivateUI();
}

// Takes the position from the task passed in and not from _currentTask, so it also works for a
// task the character has not taken over.
void InteractableCharacter::WarpToTaskPosition(const TaskPtr& task) {
    const TaskAi* entry = IsCharacterTask(task);
    if (!entry || !entry->aiData) return;
    if (eng::NavMeshAgent* agent = _agent.Get()) agent->Warp(entry->aiData->taskPosition);
}

void InteractableCharacter::ForceMoveToPosition(TaskPtr task) {
    WarpToTaskPosition(task);
}

// CancelInvoke has to come before UsePickable, which schedules a patrol of its own. The character
// reacts in PerformTask and is warped at once, so when MoveToTask follows 0.1 seconds later it is
// already at its place.
void InteractableCharacter::ForceMoveForEmergencyTask(TaskPtr task) {
    if (!IsCharacterTask(task)) return;
    CancelInvoke();
    _currentTask = task;
    UsePickable();
    SetState(AIStates::PerformTask);
    eng::Ref<InteractableCharacter> self(this);
    eng::Tween::DelayedCall(
        kEmergencyStep,
        [self] {
            if (self) self->SetState(AIStates::MoveToTask);
        },
        false);
    WarpToTaskPosition(task);
}

// timeSinceTaskStart holds a point in time, not a duration: with an interval of 30 and a stamp of
// 100, the next reminder can play from 130 on. The stamp moves only when a clip was found, and an
// open UI merely postpones the reminder to a later tick.
void InteractableCharacter::OnTimerTick() {
    if (UIManager::IsUIOpen() || !reminderCalloutAllowed) return;
    float now = eng::Time::time();
    if (now - timeSinceTaskStart < static_cast<float>(reminderCalloutInterval)) return;
    if (const auto* clip = RandomClip(reminderCallout)) {
        E::Sounds::PlaySoundOneShotClip.Raise(*clip, kReminderVolume);
        timeSinceTaskStart = now;
    }
}

// Any completed step restarts the wait, whichever task it belongs to.
void InteractableCharacter::ResetTimer(TaskPtr /*task*/, std::shared_ptr<TaskData> /*step*/) {
    timeSinceTaskStart = eng::Time::time();
}

// TryCallOut is asked after the delay, so the decision reflects the moment the clip would play.
void InteractableCharacter::PlayCallOutSound() {
    eng::Ref<InteractableCharacter> self(this);
    eng::Tween::DelayedCall(kCallOutDelay, [self] {
        if (!self || !TryCallOut()) return;
        if (const auto* clip = RandomClip(self->taskClips)) E::Sounds::PlaySoundOneShotClip.Raise(*clip, 1.f);
    });
}

// A true result uses up the turn, so call it only when a line will really be played. With a delay
// of 3 and a last call at 10, it is still false at exactly 13.
bool InteractableCharacter::CanIdleTalk() {
    if (idleClips.empty() || eng::Time::time() - idleClipLastCall <= _idleClipDelay) return false;
    idleClipLastCall = eng::Time::time();
    return true;
}

// The defaults repeat the initializers in the header, such as 30 and 3.f, so change both together.
// Runtime state such as _currentTask and _walkablePosition is not listed.
void InteractableCharacter::Reflect(eng::FieldTable<InteractableCharacter>& f) {
    f.Add("canGiveTask", &InteractableCharacter::canGiveTask, false)
        .Add("aiDialogues", &InteractableCharacter::aiDialogues)
        .Add("_animator", &InteractableCharacter::_animator)
        .Add("_itemRefs", &InteractableCharacter::_itemRefs)
        .Add("_currentState", &InteractableCharacter::_currentState, AIStates::Patrol)
        .Add("character", &InteractableCharacter::character, TaskCharacter::NONE)
        .Add("expressions", &InteractableCharacter::expressions)
        .Add("taskClips", &InteractableCharacter::taskClips)
        .Add("reminderCallout", &InteractableCharacter::reminderCallout)
        .Add("reminderCalloutInterval", &InteractableCharacter::reminderCalloutInterval, 30)
        .Add("reminderCalloutAllowed", &InteractableCharacter::reminderCalloutAllowed, false)
        .Add("idleClips", &InteractableCharacter::idleClips)
        .Add("_idleClipDelay", &InteractableCharacter::_idleClipDelay, 3.f);
}

}  // namespace game
