#pragma once

#include <functional>
#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/time/tween/TweenHandle.h"
#include "game/progression/TaskMiniGameType.h"
#include "game/school/ActivityFrame.h"

namespace eng {
class Camera;
class Collider;
}  // namespace eng

namespace game {

class Task;
class UI_PencilSharp;

/// What both pencil sharpeners share around their own play: arming for an ordinary task or starting at
/// once for the pencil emergency, the fade to the desk camera and the panel, the hand-back, the report to
/// an emergency this run was started by, and the reset 15 s after the end.
class PencilSharpDuty {
public:
    static constexpr float kShowTestAfter = 2.f;
    static constexpr float kResetAfter = 15.f;

    struct Parts {
        eng::Ref<eng::Collider> trigger;
        eng::Ref<eng::SceneObject> zone;
        eng::Ref<eng::Camera> testCamera;
    };

    /// What a sharpener answers to the hub's task entries.
    struct Sharpener {
        Parts parts;
        TaskMiniGameType testType = TaskMiniGameType::PencilSharp;
        bool answersEmergency = true;
        /// Extra work when armed or stood down (the hold sharpener shows its body).
        std::function<void(bool)> onArm;
        /// Starts the run: the fade, the panel and the sharpener's own play.
        std::function<void(bool fromEmergency)> prepare;
    };

    PencilSharpDuty(eng::Behaviour& owner, const char* name) : _owner(owner), _frame(owner, name) {}

    /// Attaches (or detaches) the task entries: arming for an ordinary task, standing down when it is
    /// done unused, starting at once on the pencil emergency, and dropping an emergency that ended.
    /// `sharpener` is asked afresh at each entry, so edits to the owner's fields take effect.
    void Listen(bool on, std::function<Sharpener()> sharpener);

    /// An ordinary task of the sharpener's own mini-game type.
    static bool IsOrdinaryTask(const std::shared_ptr<Task>& task, TaskMiniGameType testType);
    /// The pencil emergency, whatever the sharpener's own type.
    static bool IsEmergencyTask(const std::shared_ptr<Task>& task);

    void Arm(const Parts& parts, bool on);
    bool armed() const { return _armed; }
    bool running() const { return _frame.running(); }
    bool emergencyRun() const { return _emergencyRun; }
    /// Takes the player over and fades to the desk camera; `showTest` runs once the panel has been up for
    /// 2 s. A reset still pending from the last run is done first, so the run starts from fresh counters.
    void Prepare(const Parts& parts, bool fromEmergency, std::function<void()> showTest);
    /// The hand-back with the end report, the reset in 15 s, and the emergency's completion when this run
    /// was started by the emergency that is still running.
    void End();
    /// A timed-out or given-up emergency is no longer this run's to report.
    void OnEmergencyDropped();
    UI_PencilSharp* panel() const { return _panel.Get(); }
    /// Runs `reset` now and again whenever a pending reset is due.
    void SetReset(std::function<void()> reset) { _reset = std::move(reset); }
    bool resetPending() const { return _resetCall.IsActive(); }

private:
    void OnTaskActivated(const std::shared_ptr<Task>& task);
    void OnTaskCompleted(const std::shared_ptr<Task>& task);
    void OnEmergencyStart(const std::shared_ptr<Task>& task);
    void OpenPanel(const Parts& parts);
    void ResetNow();

    eng::Behaviour& _owner;
    ActivityFrame _frame;
    eng::Ref<UI_PencilSharp> _panel;
    std::function<Sharpener()> _sharpener;
    std::function<void()> _reset;
    std::function<void()> _showTest;
    eng::TweenHandle _resetCall;
    bool _armed = false;
    bool _emergencyRun = false;
};

}  // namespace game
