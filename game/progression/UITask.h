#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Reflection.h"
#include "engine/time/tween/TweenHandle.h"

namespace eng {
class Button;
class Image;
class RectTransform;
class SceneObject;
class Text;
class Transform;
}  // namespace eng

namespace game {

class Task;
class TaskData;
class UITaskBar;

/// The height rule of a task card: a title band plus a fixed increase per step row.
struct UI_TasksExpansion {
    float taskTitleOffset = 65.f;
    float verticalIncrease = 40.f;
    /// The card's rectangle.
    eng::Ref<eng::RectTransform> rectTransform;
    /// The card's size when it was created; collapsing returns to it.
    eng::Vector2 initialSize{0.f};

    /// Grows the current height by the title band and `steps` rows; the width stays.
    void Expand(int steps);
    void Collapse();

    static void Reflect(eng::FieldTable<UI_TasksExpansion>& f);
};

/// The HUD card of one active task: its rows, their scroll as steps complete, and the coin reward paid
/// when the task completes, after which the card shrinks, slides away and is destroyed.
class UITask : public eng::Behaviour {
public:
    /// Row pitch inside `layout`; the scroll moves by whole rows.
    static constexpr float kRowPitch = 106.f;
    /// Seconds (real time) from the completion to the payment.
    static constexpr float kPaySeconds = 2.f;

    /// Not read.
    int tasks = 0;
    UI_TasksExpansion ui_Expansion;
    eng::Ref<eng::Text> taskLabel;
    eng::Ref<eng::Text> taskBrief;
    /// Not read.
    eng::Ref<eng::Button> interactionBtn;
    /// Holds the rows; moved to scroll them.
    eng::Ref<eng::RectTransform> layout;
    /// The row template.
    eng::TemplateRef uiTaskBar;
    /// Not read.
    eng::Ref<eng::Transform> arrow;
    /// Not read.
    eng::Ref<eng::Image> taskHeader;
    /// Not read.
    eng::Ref<eng::Image> characterIcon;
    eng::Ref<eng::Text> rewardCashText;
    bool isExpanded = true;

    std::shared_ptr<Task> _task;
    std::vector<eng::Ref<eng::SceneObject>> instantiatedBars;
    /// Drawn once when the card is set up: 5 or 10.
    int _taskCompleteRewardCash = 0;
    /// Completions minus resets of the task's steps; may run below the real count.
    int _stepsCompleted = 0;

    /// Fills the card for `task`; the sprite name is accepted for the character icon and not used.
    void Init(std::shared_ptr<Task> task, const std::string& characterSprite);
    /// Collapses or expands the card and hides or shows its rows.
    void ToggleTasks();
    void SetBarsVisibility(bool visible);
    /// Moves the rows so completed ones scroll up, keeping the last two in view.
    void SetScroll();
    void AddOnClickListeners() {}
    void RemoveOnClickListeners() {}
    /// Where SetScroll moves `layout` on the y axis.
    float ScrollTarget() const;

    static void Reflect(eng::FieldTable<UITask>& f);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    /// Attaches every hub handler when `on`, detaches them otherwise.
    void Bind(bool on);
    void OnTaskCompleted(std::shared_ptr<Task> task);
    void OnTaskStepCompleted(std::shared_ptr<Task> task, std::shared_ptr<TaskData> step);
    void OnTaskStepReset(std::shared_ptr<Task> task, std::shared_ptr<TaskData> step);
    void CreateBars();
    int StepCount() const;
    void Leave();

    eng::TweenHandle _scroll;
    /// The card's height with every row shown; it shrinks by what the rows scrolled away.
    float _fullHeight = 0.f;
    eng::TweenHandle _fit;
    bool _completed = false;
};

}  // namespace game
