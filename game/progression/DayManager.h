#pragma once

#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/time/Routine.h"

namespace eng {
template <class C>
class FieldTable;
}  // namespace eng

namespace game {

class DayData;
class ExperienceData;

/// The gameplay scene's keeper of the current day: turns the saved index into the day's data, announces
/// the day start, answers the day queries and, once the day's tasks are done, plays its closing
/// cutscene, moves the saved index on and opens the end-of-day panel.
class DayManager : public eng::Behaviour {
public:
    /// Preference: the 0-based index of the next day to play.
    static constexpr const char* kCurrentDayKey = "CurrentDay";
    /// XP per completed task on a day that has no entry of its own.
    static constexpr int kDefaultTaskCompletionXP = 50;
    /// Seconds (real time) before the next day starts when there is no end-of-day panel to start it.
    static constexpr float kNoPanelNextDaySeconds = 3.f;

    std::shared_ptr<ExperienceData> experienceData;
    /// The days in play order; the saved index wraps around them.
    std::vector<std::shared_ptr<DayData>> daysData;
    /// The day in play; null before the first day start.
    std::shared_ptr<DayData> currentDayData;
    /// The saved index as last read, not wrapped.
    int currentDay = 0;
    bool canShowCutScene = true;
    /// The HUD coin counter, hidden while the closing cutscene plays.
    eng::Ref<eng::SceneObject> cashBar;

    /// Starts the day at the saved index.
    void SetCurrentDay();
    void StartNextDay() { SetCurrentDay(); }
    /// The day's tasks are done: closing cutscene, then FinishDay.
    void OnDayComplete();
    void FinishDay();
    /// Reads the saved index again and answers the number of the day at it.
    int GetCurrentDayNormalized();
    std::shared_ptr<DayData> GetCurrentDayData() { return currentDayData; }
    /// The saved index; an index below 0 reads as 0.
    static int GetCurrentDay();
    /// XP for one completed task on the current day.
    int GetTaskCompletionXP() const;
    int GetTotalTasks() const;

    /// The position in a list of `count` days that a saved index plays; never negative.
    static int DayIndex(int savedIndex, int count);

    static void Reflect(eng::FieldTable<DayManager>& f);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

private:
    /// Attaches every hub handler when `on`, detaches them otherwise.
    void Bind(bool on);
    /// The day at the saved index, or null (logged) when the list cannot give one.
    std::shared_ptr<DayData> DayAt(int savedIndex) const;
    void OpenLevelComplete();
    eng::Routine StartDayLater(float seconds);

    /// The day manager whose experience the task manager asks for.
    static inline const DayManager* s_xpProvider = nullptr;
};

}  // namespace game
