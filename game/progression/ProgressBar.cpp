/*
 * Writes the day number into the HUD label and registers the widget's fields by name.
 * SetupProgress formats the day through TwoDigits; the task count is read by perLevelFill but not
 * changed by any method here.
 */
#include "game/progression/ProgressBar.h"

#include <cstdlib>

#include "engine/core/Reflection.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/progression/ProgressIcon.h"

namespace game {

void ProgressBar::SetupProgress(int /*totalTasks*/, int dayNo) {
    if (eng::Text* t = dayName.Get()) t->SetText(TwoDigits(dayNo));
}

void ProgressBar::CompleteTask() {}

float ProgressBar::perLevelFill() const {
    // Nothing sets the count yet; a share of an unknown total is no share at all.
    return taskCount > 0 ? 1.f / static_cast<float>(taskCount) : 0.f;
}

std::string ProgressBar::TwoDigits(int value) {
    // Widened before the sign is dropped, because the magnitude of the smallest int does not fit
    // in an int.
    const long long magnitude = std::llabs(static_cast<long long>(value));
    std::string digits = std::to_string(magnitude);
    // Padding comes before the sign: -7 becomes "7", "07", then "-07", while 123 stays as it is.
    if (digits.size() < 2) digits.insert(0, 2 - digits.size(), '0');
    return value < 0 ? "-" + digits : digits;
}

void ProgressBar::Reflect(eng::FieldTable<ProgressBar>& f) {
    f.Add("barTransform", &ProgressBar::barTransform)
        .Add("fillObjs", &ProgressBar::fillObjs)
        .Add("fills", &ProgressBar::fills)
        .Add("dayName", &ProgressBar::dayName)
        .Add("_icon", &ProgressBar::_icon)
        .Add("taskCount", &ProgressBar::taskCount, 0)
        .Add("taskDone", &ProgressBar::taskDone, 0)
        .Add("transitionTime", &ProgressBar::transitionTime, 0.5f)
        .Add("_enlargedIcon", &ProgressBar::_enlargedIcon);
}

}  // namespace game
