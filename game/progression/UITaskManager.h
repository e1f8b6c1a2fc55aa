#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Reflection.h"
#include "engine/time/tween/TweenHandle.h"

namespace eng {
class Button;
class RectTransform;
class SceneObject;
class Transform;
}  // namespace eng

namespace game {

class Task;
class TaskData;

/// The HUD's task panel: pops up with the first active task, holds one card per active task, closes
/// when none is left, collapses, expands and slides aside on its buttons, and reminds an idle player.
/// It only shows task state; it never changes it.
class UITaskManager : public eng::Behaviour {
public:
    static constexpr float kOpenScale = 0.87f;
    static constexpr float kCollapsedHeight = 120.f;
    /// The expanded container's least height; it grows past it to show every card whole.
    static constexpr float kExpandedHeight = 280.f;
    /// Gap between two cards, and below the last one.
    static constexpr float kCardSpacing = 8.f;
    /// Pixels of the container left on screen when it is slid aside.
    static constexpr float kHiddenPeek = 33.f;
    /// Seconds (real time) after a completion before the panel checks whether any task is left.
    static constexpr float kCloseCheckSeconds = 0.5f;
    static constexpr float kWarningSeconds = 5.f;

    /// Where cards are created.
    eng::Ref<eng::Transform> content;
    /// The card template.
    eng::TemplateRef ui_TaskTemplate;
    eng::Ref<eng::Button> collapseBtn;
    eng::Ref<eng::Button> expandBtn;
    eng::Ref<eng::Button> hideBtn;
    eng::Ref<eng::Button> unhideBtn;
    /// Shown during a reminder.
    eng::Ref<eng::SceneObject> warningObj;
    /// Scaled to open and close, moved to hide and resized to collapse.
    eng::Ref<eng::RectTransform> tasksContainer;
    /// The last move or resize of the container.
    eng::TweenHandle expansionAnimation;
    /// The last open or close scaling of the container.
    eng::TweenHandle scaleAnimation;
    float _containerWidth = 0.f;
    /// Reminder period, seconds of game time.
    float delayTimer = 30.f;
    float currentTime = 0.f;
    bool isTaskPanelOpen = false;
    /// Editor data (character name to sprite name); not read.
    std::map<std::string, std::string> characterSprites;
    bool reminderEnabled = true;

    void OnTaskActivated(std::shared_ptr<Task> task);
    void OnTaskCompleted(std::shared_ptr<Task> task);
    /// Once per second of game time: counts towards the reminder while tasks are active.
    void CheckIfCanShakePanel();
    void ResetShakeTimer(std::shared_ptr<Task> task, std::shared_ptr<TaskData> step);
    void DisableReminder() { reminderEnabled = false; }
    void EnableReminder() { reminderEnabled = true; }

    void OnClickCollapse();
    void OnClickExpand();
    void OnClickHide();
    void OnClickUnhide();
    /// The container's height when expanded: at least kExpandedHeight, and tall enough for the cards.
    float ExpandedHeight() const;

    static void Reflect(eng::FieldTable<UITaskManager>& f);

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    /// Stacks the cards after this frame's tweens have moved and resized them.
    void LateUpdate() override;

private:
    /// Attaches (or detaches) every hub handler and button listener in one place, so the pairs match.
    void Bind(bool on);
    void ShakePanel();
    void CloseIfNoTaskActive();
    /// The buttons are dead after the day's last task and while popups are switched off.
    static bool ButtonsLocked();
    /// Stops the running move or resize and clicks; false when the press is ignored.
    bool BeginButtonPress();
    /// The live cards under `content`, in the order they came.
    std::vector<eng::RectTransform*> Cards() const;
    /// The cards one under the other, so none covers another.
    void StackCards();

    bool _collapsed = false;
};

}  // namespace game
