#pragma once

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace eng {
class RectTransform;
class SceneObject;
class Text;
template <class C>
class FieldTable;
}  // namespace eng

namespace game {

class ProgressIcon;

/// The HUD's day-progress widget. Only the day number is shown; the per-task progress is inert.
class ProgressBar : public eng::Behaviour {
public:
    static constexpr float startPos = -220.f;
    static constexpr float spacing = -193.f;

    eng::Ref<eng::RectTransform> barTransform;
    std::vector<eng::Ref<eng::SceneObject>> fillObjs;
    std::vector<eng::Ref<eng::SceneObject>> fills;
    eng::Ref<eng::Text> dayName;
    eng::Ref<ProgressIcon> _icon;
    std::vector<eng::Ref<ProgressIcon>> _allIcons;
    int taskCount = 0;
    int taskDone = 0;
    float transitionTime = 0.5f;
    eng::Ref<ProgressIcon> _enlargedIcon;

    /// Shows the day number with at least two digits; the task total is not used.
    void SetupProgress(int totalTasks, int dayNo);
    /// Does nothing.
    void CompleteTask();
    /// The share of the bar one task fills; 0 while the task count is unknown.
    float perLevelFill() const;

    /// `value` with at least two digits after any sign: 7 -> "07", -7 -> "-07".
    static std::string TwoDigits(int value);

    static void Reflect(eng::FieldTable<ProgressBar>& f);
};

}  // namespace game
