/*
 * Plays the sequences in which the player drinks a mug or eats food for a task, then completes
 * that task. An activated task with a matching Self step arms canDrink or canEat and is kept in
 * _task; picking up the fitting item then starts the Drink or Eat routine. Both routines take
 * input and interaction UI away at the start and give them back through FinishWithHeldItem, so
 * they have to run to that point. _running keeps a second sequence from starting, and the end of
 * the task or a new day disarms the component.
 */
#include "game/progression/InteractableDrinkSelf.h"

#include <algorithm>

#include "engine/anim/RigBuilder.h"
#include "engine/anim/TwoBoneIKConstraint.h"
#include "engine/core/Random.h"
#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "engine/time/Time.h"
#include "game/framework/EventManager.h"
#include "game/framework/GameManager.h"
#include "game/interaction/BaseInteractable.h"
#include "game/interaction/BasePickableObject.h"
#include "game/interaction/EdibleCookie.h"
#include "game/progression/Task.h"
#include "game/progression/TaskData.h"

namespace game {

namespace {
constexpr float kCallOutDelay = 2.f;

// Null while there is no GameManager. The helpers below build on it and do nothing in that case,
// so the sequences still run on without an arm rig.
PlayerReferenceManager* Refs() {
    GameManager* gm = GameManager::Instance();
    return gm ? gm->PlayerReferenceManager.Get() : nullptr;
}

void SetRig(bool on) {
    if (PlayerReferenceManager* r = Refs())
        if (eng::RigBuilder* rig = r->playerRigBuilder.Get()) rig->SetEnabled(on);
}

eng::TwoBoneIKConstraint* ArmConstraint() {
    PlayerReferenceManager* r = Refs();
    return r ? r->twoBoneIKConstraint.Get() : nullptr;
}

// Two kinds of nothing become null here: no answer to the event, and an answer that holds a null
// pointer.
BasePickableObject* HeldItem() {
    std::optional<BasePickableObject*> held = EventManager::Items::GetCurrentHeldItem.Raise();
    return held ? *held : nullptr;
}

// The hand gives the item up: it is used up, and the player gets control back.
void FinishWithHeldItem(const std::shared_ptr<Task>& task) {
    if (BasePickableObject* item = HeldItem()) item->gameObject().SetActive(false);
    EventManager::InputEvents::EnableInput.Raise();
    EventManager::UI::ShowInteractionUI.Raise();
    EventManager::Interactions::EmptyHand.Raise();
    // Raised last, so that whatever reacts to the completed task finds the hand empty and input
    // enabled.
    EventManager::Tasks::CompleteTaskForcefully.Raise(task);
}
}  // namespace

void InteractableDrinkSelf::OnEnable() {
    Bind(true);
}

void InteractableDrinkSelf::OnDisable() {
    Bind(false);
}

void InteractableDrinkSelf::Bind(bool on) {
    using E = EventManager;
    eng::Hook(on, E::Tasks::OnTaskActivated, this, &InteractableDrinkSelf::OnNewTaskAdded);
    eng::Hook(on, E::Tasks::OnTaskActivated, this, &InteractableDrinkSelf::PlayTaskAudio);
    eng::Hook(on, E::Interactions::ItemPickUpEvent, this, &InteractableDrinkSelf::OnItemPickUp);
    eng::Hook(on, E::Tasks::OnTaskCompleted, this, &InteractableDrinkSelf::OnTaskEnded);
    eng::Hook(on, E::Tasks::DeActivateEmergencyTask, this, &InteractableDrinkSelf::OnTaskEnded);
    eng::Hook(on, E::Day::OnDayStart, this, &InteractableDrinkSelf::OnDayStart);
}

// A food step lets the scan go on, while a mug step ends it: Cookie then FilledMug arms both,
// FilledMug then Cookie arms only drinking.
void InteractableDrinkSelf::OnNewTaskAdded(std::shared_ptr<Task> task) {
    if (!task) return;
    for (const auto& step : task->taskData) {
        if (!step || step->taskType != TaskType::Self || step->interactionTarget != interactionTarget)
            continue;
        if (step->interactionItem == ItemType::Cookie || step->interactionItem == ItemType::Burger) {
            canEat = true;
            _task = task;
        } else if (step->interactionItem == ItemType::FilledMug) {
            canDrink = true;
            _task = task;
            break;
        }
    }
}

// An armed component would otherwise drink or eat for a task that is long over.
void InteractableDrinkSelf::OnTaskEnded(std::shared_ptr<Task> task) {
    // Compares the task object itself, so the end of some other task leaves this one armed.
    if (task && task == _task) Disarm();
}

void InteractableDrinkSelf::Disarm() {
    canDrink = false;
    canEat = false;
    _task = nullptr;
}

void InteractableDrinkSelf::PlayTaskAudio(std::shared_ptr<Task> task) {
    if (!task || taskClips.empty()) return;
    for (const auto& step : task->taskData)
        if (step && step->taskType == TaskType::Self) StartRoutine(CallOutLater());
}

eng::Routine InteractableDrinkSelf::CallOutLater() {
    co_await eng::RealSeconds(kCallOutDelay);
    // The list is checked again because it may have changed during the wait, and picking from an
    // empty one would index out of range.
    if (taskClips.empty() || !BaseInteractable::TryCallOut()) co_return;
    const auto& clip =
        taskClips[static_cast<size_t>(eng::Random::Range(0, static_cast<int>(taskClips.size())))];
    EventManager::Sounds::PlaySoundOneShotClip.Raise(eng::AudioClip::Load(clip), 1.f);
}

// A pickup during a running sequence is dropped, not queued. An item whose flag is not armed has
// no effect here.
void InteractableDrinkSelf::OnItemPickUp(ItemType type) {
    if (_running) return;
    if (type == ItemType::FilledMug && canDrink)
        StartRoutine(Drink());
    else if ((type == ItemType::Cookie || type == ItemType::Burger) && canEat)
        StartRoutine(Eat());
}

// Copies position and rotation on each call because ikTarget can move while the arm is raised. If
// either end is missing, the hand target stays where it is.
void InteractableDrinkSelf::FollowIkTarget() {
    eng::TwoBoneIKConstraint* arm = ArmConstraint();
    eng::Transform* to = ikTarget.Get();
    eng::Transform* target = arm ? arm->target.Get() : nullptr;
    if (to && target) target->SetPositionAndRotation(to->position(), to->rotation());
}

// Blends the arm weight linearly, one step per frame. Lowering from 1 to 0 over 0.5 seconds gives
// 0.5 at t = 0.25. A duration of zero skips the loop and leaves the weight untouched.
eng::Routine InteractableDrinkSelf::MoveArm(float from, float to, float seconds) {
    for (float t = 0.f; t < seconds;) {
        co_await eng::NextFrame();
        // Clamped so that the last step lands exactly on `to`, even after a long frame.
        t = std::min(seconds, t + eng::Time::deltaTime());
        // The constraint is looked up again each frame, since it may disappear while the routine
        // is suspended.
        if (eng::TwoBoneIKConstraint* arm = ArmConstraint()) arm->weight = from + (to - from) * (t / seconds);
        FollowIkTarget();
    }
}

// Takes about 3.5 seconds: 1 to raise, 2 to sip and 0.5 to lower.
eng::Routine InteractableDrinkSelf::Drink() {
    _running = true;
    // A copy, because OnTaskEnded or a new day can clear _task during the waits and the final step
    // still needs the task.
    const std::shared_ptr<Task> task = _task;
    EventManager::InputEvents::DisableInput.Raise();
    EventManager::UI::HideInteractionUI.Raise();
    SetRig(true);
    // The rig was just enabled, so the weight starts at zero; a leftover value would make the arm
    // jump before the raise begins.
    if (eng::TwoBoneIKConstraint* arm = ArmConstraint()) arm->weight = 0.f;
    co_await MoveArm(0.f, 1.f, kRaiseSeconds);
    EventManager::Sounds::PlaySoundOneShotEnum.Raise(SoundEffect::Drink, 1.f);
    if (eng::ParticleSystem* p = coffeeParticle.Get()) p->Play();
    co_await eng::Seconds(kSipSeconds);
    if (eng::ParticleSystem* p = coffeeParticle.Get()) p->Stop();
    co_await MoveArm(1.f, 0.f, kLowerSeconds);
    // Switched off once the weight is back at 0, so the arm does not snap.
    SetRig(false);
    canDrink = false;
    FinishWithHeldItem(task);
    if (!deliciousSound.empty())
        EventManager::Sounds::PlaySoundOneShotClip.Raise(eng::AudioClip::Load(deliciousSound), 1.f);
    _task = nullptr;
    // Cleared at the very end, so pickups raised while finishing cannot start another sequence.
    _running = false;
}

eng::Routine InteractableDrinkSelf::Eat() {
    _running = true;
    const std::shared_ptr<Task> task = _task;
    BasePickableObject* held = HeldItem();
    // Held as a Ref because the food may be destroyed between bites; the loop then plays on
    // without taking any.
    eng::Ref<EdibleCookie> food = held ? held->gameObject().GetComponent<EdibleCookie>() : nullptr;
    EventManager::InputEvents::DisableInput.Raise();
    EventManager::UI::HideInteractionUI.Raise();
    // Food without bite pieces is eaten at once rather than leaving the player stuck.
    const int bites = food ? food->totalBites() : 0;
    for (int i = 0; i < bites; ++i) {
        if (eng::Animator* hand = animatorRightHand.Get()) hand->CrossFade("Eat", 0.1f);
        // The bite comes off halfway through its one-second slot, so three bites take about three
        // seconds.
        co_await eng::Seconds(kHalfBiteSeconds);
        if (EdibleCookie* f = food.Get()) f->TakeBite();
        co_await eng::Seconds(kHalfBiteSeconds);
    }
    canEat = false;
    FinishWithHeldItem(task);
    _running = false;
}

// Lists the scene setup only; the armed flags, _task and _running are runtime state and start from
// their initializers.
void InteractableDrinkSelf::Reflect(eng::FieldTable<InteractableDrinkSelf>& f) {
    f.Add("interactionTarget", &InteractableDrinkSelf::interactionTarget, InteractionTarget::None)
        .Add("ikTarget", &InteractableDrinkSelf::ikTarget)
        .Add("coffeeParticle", &InteractableDrinkSelf::coffeeParticle)
        .Add("deliciousSound", &InteractableDrinkSelf::deliciousSound, std::string{})
        .Add("taskClips", &InteractableDrinkSelf::taskClips)
        .Add("animatorRightHand", &InteractableDrinkSelf::animatorRightHand);
}

}  // namespace game
