#pragma once

#include <memory>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/time/tween/TweenHandle.h"

namespace eng {
class Image;
class SceneObject;
class Text;
template <class C>
class FieldTable;
}  // namespace eng

namespace game {

class Task;
class TaskData;

/// One step row on a task card: the step's text, and a tick and a picture that follow the step's state.
class UITaskBar : public eng::Behaviour {
public:
    eng::Ref<eng::Image> taskBarImage;
    /// Sprite names.
    std::string taskBar_IncompleteSprite;
    std::string taskBar_completeSprite;
    eng::Ref<eng::Text> taskText;
    eng::Ref<eng::SceneObject> tickObj;
    std::shared_ptr<TaskData> _taskData;

    /// Shows the step, ticked when it is already finished.
    void Init(std::shared_ptr<TaskData> step);
    void SetTaskText(const std::string& text);
    /// Shows or hides the tick; either way its pop-in scale restarts from 0.
    void SetTick(bool on);
    void SetTaskBarImage(bool complete);

    static void Reflect(eng::FieldTable<UITaskBar>& f);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    /// Attaches every hub handler when `on`, detaches them otherwise.
    void Bind(bool on);
    void OnTaskStepCompleted(std::shared_ptr<Task> task, std::shared_ptr<TaskData> step);
    void OnTaskStepReset(std::shared_ptr<Task> task, std::shared_ptr<TaskData> step);

    eng::TweenHandle _pulse;
    eng::TweenHandle _tickPop;
};

}  // namespace game
