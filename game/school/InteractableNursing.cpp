/*
 * Runs a treatment at the bed for two kinds of start: the day's task, which arms the trigger and
 * waits for the player, and an emergency, which begins at once. Both go through TakeOver, Cut,
 * SetUpInjury and OpenPanel, then wait for the injury to report the cure, which leads through
 * OnStudentCured and EndMarking to HandBack. A step that lacks something it needs leaves through
 * Abandon. inNursing marks a run in progress, and the delayed steps test it because the run may
 * have ended while they waited. _thisTask and _armed belong to the day's task and outlive an
 * emergency run; _runTask is set for emergencies only.
 */
#include "game/school/InteractableNursing.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/scene/Resources.h"
#include "engine/time/tween/TransformTweens.h"
#include "engine/time/tween/Tween.h"
#include "engine/ui/PhysicsRaycaster.h"
#include "game/framework/UIPanel.h"
#include "game/interaction/HintOutline.h"
#include "game/player/PlayerInteractionHandler.h"
#include "game/progression/AIManager.h"
#include "game/progression/AI_Animator.h"
#include "game/progression/InteractableStudent.h"
#include "game/progression/Task.h"
#include "game/school/IInjury.h"
#include "game/school/UI_EmergencyNursing.h"

namespace game {

namespace {
constexpr float kPatrolDelay = 0.05f;
constexpr float kUpperBodyBlend = 0.05f;

// An unset or vanished object is skipped, so the zone is optional.
void Show(const eng::Ref<eng::SceneObject>& o, bool on) {
    if (eng::SceneObject* s = o.Get()) s->SetActive(on);
}
}  // namespace

void InteractableNursing::InjuryPrefab::Reflect(eng::FieldTable<InjuryPrefab>& f) {
    f.Add("type", &InjuryPrefab::type, InjuryType::Stitch).Add("prefab", &InjuryPrefab::prefab);
}

// The interface is looked up afresh on each call, so the result is null once the spawned object is
// gone; callers must test it.
IInjury* InteractableNursing::injury() const {
    eng::SceneObject* o = currentInjury.Get();
    return o ? IInjury::On(*o) : nullptr;
}

void InteractableNursing::Awake() {
    BaseInteractable::Awake();
    Arm(false);
    SwitchCameras(false);
}

void InteractableNursing::OnEnable() {
    using E = EventManager;
    eng::Hook(true, E::Tasks::OnTaskActivated, this, &InteractableNursing::OnTaskActivated);
    eng::Hook(true, E::Tasks::ActivateTaskAsEmergency, this, &InteractableNursing::OnEmergencyStart);
    eng::Hook(true, E::Tasks::DeActivateEmergencyTask, this, &InteractableNursing::OnEmergencyDropped);
}

void InteractableNursing::OnDisable() {
    using E = EventManager;
    eng::Hook(false, E::Tasks::OnTaskActivated, this, &InteractableNursing::OnTaskActivated);
    eng::Hook(false, E::Tasks::ActivateTaskAsEmergency, this, &InteractableNursing::OnEmergencyStart);
    eng::Hook(false, E::Tasks::DeActivateEmergencyTask, this, &InteractableNursing::OnEmergencyDropped);
}

bool InteractableNursing::Concerns(const std::shared_ptr<Task>& task) const {
    if (!task || task->taskData.empty() || !task->taskData.front()) return false;
    return task->taskData.front()->interactionTarget == interactableType;
}

// The flag and the visible state can differ: during a run _armed may be true while the trigger and
// zone stay off. Calling Arm again after inNursing is cleared brings them into line.
void InteractableNursing::Arm(bool on) {
    _armed = on;
    if (eng::Collider* c = trigger.Get()) c->SetEnabled(on && !inNursing);
    Show(zone, on && !inNursing);
}

// The task must not be null. The old pupil is cleared first, so a task without characters leaves
// none rather than the one from the last run.
void InteractableNursing::FindStudent(const std::shared_ptr<Task>& task) {
    injuredStudent = nullptr;
    if (task->taskCharacters.empty()) return;
    injuredStudent = AIManager::Lookup(pupils, task->taskCharacters.front().character);
}

void InteractableNursing::OnTaskActivated(std::shared_ptr<Task> task) {
    if (!Concerns(task)) return;
    _thisTask = std::move(task);
    // During an emergency run the day's task waits; the run's end arms for it.
    if (!inNursing) FindStudent(_thisTask);
    Arm(true);
}

void InteractableNursing::OnTriggerEnter(eng::Collider& other) {
    if (!_armed || inNursing) return;
    if (!other.gameObject().GetComponent<PlayerInteractionHandler>()) return;
    Interact(nullptr);
}

// Needs a stored task but does not look at _armed.
void InteractableNursing::IdleInteraction(IPickable* pickable) {
    if (inNursing || !_thisTask) return;
    EventManager::Interactions::ItemUseEvent.Raise(ItemType::None, interactableType);
    BaseInteractable::IdleInteraction(pickable);
    // With no emergency task set, runTask() falls back to the day's task.
    _runTask = nullptr;
    // Looked up again because an emergency run since the arming may have left its own pupil in
    // injuredStudent.
    FindStudent(_thisTask);
    // The run takes the armed task; only a run that cannot go on leaves it waiting again.
    _armed = false;
    // Remembered so that Abandon can arm the bed again although _armed has just been cleared.
    _normalRun = true;
    TakeOver();
}

void InteractableNursing::OnEmergencyStart(std::shared_ptr<Task> task) {
    if (!Concerns(task) || inNursing) return;
    _runTask = std::move(task);
    _normalRun = false;
    FindStudent(_runTask);
    EventManager::Interactions::ItemUseEvent.Raise(ItemType::None, interactableType);
    TakeOver();
    isEmergencyTask = true;
}

// Only the flag changes. _runTask stays, so the treatment goes on with the same task, and
// EndMarking then skips the completion event and the move to a new task. The pointer comparison
// leaves the run alone when some other emergency is dropped.
void InteractableNursing::OnEmergencyDropped(std::shared_ptr<Task> task) {
    // Given up or timed out: the treatment may finish, but it no longer answers the emergency.
    if (isEmergencyTask && task && task == _runTask) isEmergencyTask = false;
}

void InteractableNursing::TakeOver() {
    if (eng::Collider* c = trigger.Get()) c->SetEnabled(false);
    // Set before the camera starts, since Cut does nothing while this is false.
    inNursing = true;
    _cured = false;
    // A normal run has cleared _armed, so its zone goes dark now. In an emergency with the day's
    // task still waiting, the zone stays lit until Cut hides it.
    Show(zone, _armed);
    _frame.TakeOverPlayer(true);
    eng::Camera* cam = nursingCamera.Get();
    if (!cam) return Abandon("its nursing camera");
    eng::Ref<InteractableNursing> self = this;
    _frame.CameraIn({ActivityCameraForm::FadeAndCut, cam, nullptr}, [self] {
        if (self) self->Cut();
    });
}

// The camera and its raycaster are switched as a pair, so touches are cast from the bed view only
// while that view is on.
void InteractableNursing::SwitchCameras(bool nursing) {
    if (eng::Camera* cam = nursingCamera.Get()) cam->SetEnabled(nursing);
    if (eng::PhysicsRaycaster* ray = nursingRay.Get()) ray->SetEnabled(nursing);
}

// Runs from the frame's camera callback. The player's root is turned to match interactionPos but
// not moved.
void InteractableNursing::Cut() {
    if (!inNursing) return;
    if (PlayerInteractionHandler* hands = ActivityHandBack::Hands()) hands->DisableHands();
    if (eng::Transform* root = PlayerRoot(); root && interactionPos)
        root->SetRotation(interactionPos->rotation());
    EventManager::Tasks::StartTaskMiniGame.Raise(runTask());
    Show(zone, false);
    SwitchCameras(true);
    if (!nursingCamera) return Abandon("its nursing camera");
    // The last run's tweens left the camera at the injury or at the second position, so it is put
    // back to the opening view here.
    if (!camPositions.empty() && camPositions[0])
        nursingCamera->transform().SetPositionAndRotation(camPositions[0]->position(),
                                                          camPositions[0]->rotation());
    SetUpInjury();
}

// Turns the task's mini-game type into an injury kind, and that into a template. The copy is
// parented to the pupil's node for that kind, or made without a parent when the pupil or the node
// is missing.
void InteractableNursing::SetUpInjury() {
    const std::shared_ptr<Task> task = runTask();
    const std::optional<InjuryType> type = task ? InjuryTypeOf(task->taskMiniGameType) : std::nullopt;
    if (!type) {
        eng::Log::Warning("InjuryType Not Found!");
        return Abandon("an injury kind in its task");
    }
    // The first entry of the kind wins; a second entry for the same kind is never reached.
    auto it = std::ranges::find(injuryPrefabs, *type, &InjuryPrefab::type);
    if (it == injuryPrefabs.end() || it->prefab.empty() || !eng::Resources::Exists(it->prefab.name)) {
        eng::Log::Warning("{} Prefab Not Found!", game::ToString(*type));
        return Abandon("an injury template");
    }
    InteractableStudent* student = injuredStudent.Get();
    eng::Transform* node = student ? student->GetInjuryPos(*type) : nullptr;
    eng::SceneObject* made = eng::Resources::Instantiate(it->prefab.name, node);
    IInjury* injury = made ? IInjury::On(*made) : nullptr;
    if (!injury) {
        // Abandon destroys only what currentInjury points to, and that is not set yet, so the copy
        // has to be destroyed here.
        if (made) world().Destroy(made);
        return Abandon("an injury on its template");
    }
    currentInjury = made;
    eng::Ref<InteractableNursing> self = this;
    eng::Tween::DelayedCall(kPanelAfter, [self] {
        if (self) self->OpenPanel();
    }).SetTarget(*this);
}

void InteractableNursing::OpenPanel() {
    if (!inNursing) return;
    eng::SceneObject* opened =
        EventManager::UI::OpenPanel.Raise(UIPanels::UI_EmergencyNursing, CanvasType::ScreenSpace)
            .value_or(nullptr);
    UI_EmergencyNursing* panel = opened ? opened->GetComponent<UI_EmergencyNursing>() : nullptr;
    if (!panel) {
        // A panel of the wrong type never reaches uiPanel, so Abandon could not close it.
        if (opened) UIPanel::CloseOrDestroy(*opened);
        return Abandon("the panel UI_EmergencyNursing");
    }
    // Stored before the checks below, so that their Abandon calls close the panel too.
    uiPanel = panel;
    eng::SceneObject* made = currentInjury.Get();
    // The injury was made kPanelAfter seconds ago and may have been destroyed since, for instance
    // together with the pupil it hangs on.
    if (!made || !injury()) return Abandon("its injury");
    if (!nursingCamera) return Abandon("its nursing camera");
    eng::Transform& cam = nursingCamera->transform();
    eng::Transform& at = made->transform();
    eng::DOMove(cam, at.position(), kApproachSeconds);
    eng::Ref<InteractableNursing> self = this;
    // The move and the turn take the same time, so the completion of the turn stands for both. The
    // touch game starts only then, when the camera is at the injury.
    eng::DORotate(cam, at.eulerAngles(), kApproachSeconds).OnComplete([self] {
        if (!self || !self->inNursing) return;
        IInjury* injury = self->injury();
        if (!injury) return self->Abandon("its injury");
        injury->StartInteraction(*self, [self] {
            if (self) self->OnStudentCured();
        });
        if (InteractableStudent* s = self->injuredStudent.Get())
            s->GiveExpression(Expression::None, ExpressionSounds::Injured, kFaceSeconds);
    });
}

void InteractableNursing::OnStudentCured() {
    // _cured lets the closing sequence start once per run, even if the injury reports the cure
    // again.
    if (!inNursing || _cured) return;
    _cured = true;
    eng::Ref<InteractableNursing> self = this;
    eng::SequenceHandle s = eng::Tween::Sequence();
    if (eng::Camera* cam = nursingCamera.Get(); cam && camPositions.size() > 1 && camPositions[1]) {
        s.Append(eng::DOMove(cam->transform(), camPositions[1]->position(), kCuredMoveSeconds))
            .Join(eng::DORotate(cam->transform(), camPositions[1]->eulerAngles(), kCuredMoveSeconds));
    }
    // With a second camera position this runs after the 0.5 second move, and EndMarking follows
    // 1.5 seconds later, 2 seconds in all. Without one the move is left out and the whole sequence
    // takes 1.5 seconds.
    s.AppendCallback([self] {
        if (!self) return;
        if (InteractableStudent* st = self->injuredStudent.Get()) {
            st->GiveExpression(Expression::Smile, ExpressionSounds::Celebrate, kFaceSeconds);
            if (AI_Animator* a = st->animator()) {
                a->CrossFadeState("Wakeup");
                a->SetUpperBody("Success", kUpperBodyBlend);
            }
        }
    });
    s.AppendInterval(kCuredWait);
    s.AppendCallback([self] {
        if (self) self->EndMarking();
    });
    s.SetTarget(*this);
}

// The pupil is sent back on patrol in both kinds of run; only an emergency that was not dropped
// also raises its completion.
void InteractableNursing::EndMarking() {
    InteractableStudent* student = injuredStudent.Get();
    if (student) student->StartPatrolForcefully(kPatrolDelay);
    if (isEmergencyTask) {
        isEmergencyTask = false;
        EventManager::Tasks::OnEmergencyTaskComplete.Raise(_runTask);
        // Asked after the completion event, so the pupil is sent to whatever task is current once
        // listeners have dealt with the emergency. No answer counts as no task.
        std::shared_ptr<Task> next = EventManager::Tasks::GetCurrentActiveTask.Raise().value_or(nullptr);
        if (next && student) student->MoveCharacterToNewTask(next);
    }
    HandBack();
}

void InteractableNursing::HandBack() {
    if (UI_EmergencyNursing* panel = uiPanel.Get()) panel->ClosePanel();
    uiPanel = nullptr;
    eng::Ref<InteractableNursing> self = this;
    _frame.HandBack(
        InteractionTarget::Nursing_End,
        [self] {
            // Arm in the other callback reads this flag; while it is still true the trigger and
            // zone would stay off.
            if (self) self->inNursing = false;
        },
        [self] {
            if (!self) return;
            self->SwitchCameras(false);
            self->_runTask = nullptr;
            self->_normalRun = false;
            // An emergency run leaves the day's armed task waiting at the bed.
            self->Arm(self->_armed);
        });
}

// Can be called from any step, so each part is tested before it is undone.
void InteractableNursing::Abandon(std::string_view missing) {
    isEmergencyTask = false;
    if (eng::SceneObject* made = currentInjury.Get()) world().Destroy(made);
    currentInjury = nullptr;
    if (UI_EmergencyNursing* panel = uiPanel.Get()) panel->ClosePanel();
    uiPanel = nullptr;
    // Stops an approach still under way, along with the completion that would start the touch
    // game.
    if (nursingCamera) eng::Tween::Kill(nursingCamera->transform());
    SwitchCameras(false);
    inNursing = false;
    _runTask = nullptr;
    _frame.Abandon(missing);
    // After a normal run _normalRun is true, so the task waits at the bed again. After an
    // emergency the bed is armed only if the day's task was already waiting. inNursing must be
    // false by now, or the trigger would stay off.
    Arm(_armed || _normalRun);
    _normalRun = false;
}

// Run state such as inNursing, currentInjury and the tasks is not registered.
void InteractableNursing::Reflect(eng::FieldTable<InteractableNursing>& f) {
    f.Add("nursingCamera", &InteractableNursing::nursingCamera)
        .Add("nursingRay", &InteractableNursing::nursingRay)
        .Add("trigger", &InteractableNursing::trigger)
        .Add("zone", &InteractableNursing::zone)
        .Add("interactionPos", &InteractableNursing::interactionPos)
        .Add("camPositions", &InteractableNursing::camPositions)
        .Add("injuryPrefabs", &InteractableNursing::injuryPrefabs)
        .Add("pupils", &InteractableNursing::pupils);
}

}  // namespace game
