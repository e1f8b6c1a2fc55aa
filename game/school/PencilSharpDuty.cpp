/*
 * Carries one sharpening run from task event to hand-back, for an owner that supplies the actual
 * play through callbacks. Listen hooks the task events: an ordinary task only arms the trigger,
 * while an emergency calls the owner's prepare at once. Prepare takes the player over, fades the
 * camera, opens the panel and later calls showTest; End hands back and schedules the reset. The
 * frame's running state gates nearly every step, because fades and delays can finish after the run
 * has ended.
 */
#include "game/school/PencilSharpDuty.h"

#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/time/tween/Tween.h"
#include "game/player/ActivityHandBack.h"
#include "game/player/PlayerInteractionHandler.h"
#include "game/progression/EmergencyTaskManager.h"
#include "game/progression/Task.h"
#include "game/school/PuzzleDutyParts.h"
#include "game/school/UI_PencilSharp.h"

namespace game {

using namespace PuzzleDutyParts;

bool PencilSharpDuty::IsOrdinaryTask(const std::shared_ptr<Task>& task, TaskMiniGameType testType) {
    return task && task->taskMiniGameType == testType;
}

bool PencilSharpDuty::IsEmergencyTask(const std::shared_ptr<Task>& task) {
    return task && task->taskMiniGameType == TaskMiniGameType::PencilSharp;
}

void PencilSharpDuty::Listen(bool on, std::function<Sharpener()> sharpener) {
    using T = EventManager::Tasks;
    // Clearing the callback matters as much as detaching: the task handlers that call it test it
    // first and treat null as not listening.
    if (!on) {
        T::OnTaskActivated.DetachOwner(this);
        T::OnTaskCompleted.DetachOwner(this);
        T::ActivateTaskAsEmergency.DetachOwner(this);
        T::DeActivateEmergencyTask.DetachOwner(this);
        _sharpener = nullptr;
        return;
    }
    _sharpener = std::move(sharpener);
    T::OnTaskActivated.Attach(this, [this](std::shared_ptr<Task> t) { OnTaskActivated(t); });
    T::OnTaskCompleted.Attach(this, [this](std::shared_ptr<Task> t) { OnTaskCompleted(t); });
    T::ActivateTaskAsEmergency.Attach(this, [this](std::shared_ptr<Task> t) { OnEmergencyStart(t); });
    T::DeActivateEmergencyTask.Attach(this, [this](std::shared_ptr<Task>) { OnEmergencyDropped(); });
}

void PencilSharpDuty::OnTaskActivated(const std::shared_ptr<Task>& task) {
    // An activation during a run must not re-enable the trigger that Prepare switched off.
    if (!_sharpener || running()) return;
    const Sharpener s = _sharpener();
    if (!IsOrdinaryTask(task, s.testType)) return;
    Arm(s.parts, true);
    if (s.onArm) s.onArm(true);
}

void PencilSharpDuty::OnTaskCompleted(const std::shared_ptr<Task>& task) {
    // Both sharpeners arm for a pencil task; the one not used stands down when the task is done.
    if (!_sharpener || !armed() || running()) return;
    const Sharpener s = _sharpener();
    if (!IsOrdinaryTask(task, s.testType)) return;
    Arm(s.parts, false);
    if (s.onArm) s.onArm(false);
}

void PencilSharpDuty::OnEmergencyStart(const std::shared_ptr<Task>& task) {
    if (!_sharpener || running() || !IsEmergencyTask(task)) return;
    const Sharpener s = _sharpener();
    // No arming here: the owner's prepare callback starts the run directly.
    if (s.answersEmergency && s.prepare) s.prepare(true);
}

void PencilSharpDuty::Arm(const Parts& parts, bool on) {
    _armed = on;
    if (eng::Collider* c = parts.trigger.Get()) c->SetEnabled(on);
    Show(parts.zone, on);
}

void PencilSharpDuty::Prepare(const Parts& parts, bool fromEmergency, std::function<void()> showTest) {
    if (running()) return;
    // A run begun 10 s after the last End resets now; otherwise the old reset would land 5 s into
    // the new play.
    if (resetPending()) ResetNow();
    _emergencyRun = fromEmergency;
    _showTest = std::move(showTest);
    _frame.TakeOverPlayer(false);
    if (eng::Collider* c = parts.trigger.Get()) c->SetEnabled(false);
    _armed = false;
    ActivityFrame::View view;
    view.form = ActivityCameraForm::FadeAndCut;
    view.own = parts.testCamera;
    view.cutBack = true;
    // The parts are captured by value, since the caller's reference may be gone when the fade
    // completes.
    _frame.CameraIn(view, [this, parts] { OpenPanel(parts); });
}

void PencilSharpDuty::OpenPanel(const Parts& parts) {
    if (!running()) return;
    if (PlayerInteractionHandler* hands = ActivityHandBack::Hands()) hands->DisableHands();
    Show(parts.zone, false);
    if (!parts.testCamera) return _frame.Abandon("its desk camera");
    UI_PencilSharp* opened = OpenScreenPanelAs<UI_PencilSharp>(UIPanels::UI_PencilSharp);
    if (!opened) return _frame.Abandon("the panel UI_PencilSharp");
    _panel = opened;
    // The run can end during this delay, so running() is tested again before the play starts.
    After(_owner, kShowTestAfter, [this] {
        if (running() && _showTest) _showTest();
    });
}

void PencilSharpDuty::End() {
    if (!running()) return;
    // Read before the flag is cleared below; both conditions must hold, so an emergency that is
    // already over is not reported.
    const bool report = _emergencyRun && EmergencyTaskManager::isEmergencyTaskActive;
    _emergencyRun = false;
    _frame.HandBack(
        InteractionTarget::PencilSharp,
        [this] {
            if (UI_PencilSharp* p = _panel.Get()) p->Close();
            _panel = nullptr;
        },
        nullptr);
    _resetCall.Kill();
    _resetCall = eng::Tween::DelayedCall(kResetAfter, [this] { ResetNow(); });
    _resetCall.SetTarget(_owner);
    if (report) EventManager::Tasks::OnEmergencyTaskComplete.Raise(nullptr);
}

void PencilSharpDuty::OnEmergencyDropped() {
    // The run itself goes on; End then finds the flag false and hands back without reporting.
    _emergencyRun = false;
}

void PencilSharpDuty::ResetNow() {
    // Killing the pending call first keeps an early reset from being repeated when its delay is
    // due.
    _resetCall.Kill();
    if (_reset) _reset();
}

}  // namespace game
