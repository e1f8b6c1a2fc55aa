/*
 * Runs the cycle of days from a saved index. A start reads the index, picks the matching entry of
 * the day list, stores it as the current data and then announces it on the event hub. A completion
 * goes through an optional cutscene to FinishDay, which saves the next index and asks for the
 * end-of-day panel. When that panel can't be had, a delayed routine raises StartDay, which leads
 * back to the start. The XP hook is shared static state that belongs to the manager enabled last.
 */
#include "game/progression/DayManager.h"

#include <algorithm>
#include <optional>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/Saturating.h"
#include "engine/platform/Preferences.h"
#include "engine/scene/Resources.h"
#include "game/framework/EventManager.h"
#include "game/framework/GameManager.h"
#include "game/progression/DayData.h"
#include "game/progression/ExperienceData.h"
#include "game/progression/TaskManager.h"
#include "game/services/ZelkCoreSDK.h"

namespace game {

namespace {

// Sends the analytics record of a day start or completion; a start carries no score, a completion
// passes 1.
void LogProgression(ZelkProgressionStatus status, int dayNumber, std::optional<int> score) {
    ProgressionEventParamters args;
    args.status = status;
    args.progression1 = "Gameplay";
    args.progression2 = "Mom";
    args.progression3 = eng::Format("Day{0}", dayNumber);
    args.score = score;
    ZelkCoreSDK::LogPogressionEvent(args);
}

}  // namespace

void DayManager::OnEnable() {
    Bind(true);
    s_xpProvider = this;
    // The hook holds a weak handle instead of a raw pointer, so a call after the manager is gone
    // answers the default of 50 XP.
    TaskManager::taskCompletionXP = [self = eng::Ref<DayManager>(this)] {
        const DayManager* manager = self.Get();
        return manager ? manager->GetTaskCompletionXP() : kDefaultTaskCompletionXP;
    };
}

void DayManager::OnDisable() {
    Bind(false);
    // A newer day manager may have taken the hook over already; leave its hook in place.
    if (s_xpProvider == this) {
        s_xpProvider = nullptr;
        TaskManager::taskCompletionXP = nullptr;
    }
}

// One list serves both directions, so a handler added here is also detached on disable.
void DayManager::Bind(bool on) {
    using Day = EventManager::Day;
    eng::Hook(on, Day::DayCompleted, this, &DayManager::OnDayComplete);
    eng::Hook(on, Day::StartDay, this, &DayManager::SetCurrentDay);
    eng::Hook(on, Day::GetDayNum, this, &DayManager::GetCurrentDayNormalized);
    eng::Hook(on, Day::GetCurrentDay, this, &DayManager::GetCurrentDayData);
}

void DayManager::Start() {
    // The unfinished onboarding starts the first day itself; nobody answering means there is none.
    std::optional<bool> tutorialDone = EventManager::TutorialOnboarding::IsTutorialCompleted.Raise();
    // Three cases: no answer or true starts the day here, false leaves the start to the
    // onboarding.
    if (tutorialDone.has_value() && !*tutorialDone) return;
    SetCurrentDay();
}

// Wraps in both directions. With 7 days, index 9 gives 2; index -1 has remainder -1, which becomes
// 6. A count of 0 gives 0, which is no valid position, so callers check for an empty list first.
int DayManager::DayIndex(int savedIndex, int count) {
    if (count <= 0) return 0;
    int i = savedIndex % count;
    return i < 0 ? i + count : i;
}

int DayManager::GetCurrentDay() {
    // The level selection can lower the index below 0; such an index plays the first day.
    return std::max(0, eng::Preferences::GetInt(kCurrentDayKey, 0));
}

std::shared_ptr<DayData> DayManager::DayAt(int savedIndex) const {
    if (daysData.empty()) {
        eng::Log::Error("DayManager on '{}': daysData is empty, no day can be played", gameObject().name);
        return nullptr;
    }
    const int i = DayIndex(savedIndex, static_cast<int>(daysData.size()));
    if (!daysData[i]) eng::Log::Error("DayManager on '{}': daysData[{}] is not set", gameObject().name, i);
    return daysData[i];
}

void DayManager::SetCurrentDay() {
    currentDay = GetCurrentDay();
    std::shared_ptr<DayData> day = DayAt(currentDay);
    if (!day) return;
    // Stored before the event is raised, so a handler that asks for the current day already gets
    // the new one. If no day was found, the previous data stays in place.
    currentDayData = day;
    EventManager::Day::OnDayStart.RaiseIfHeard(currentDayData);
    ZelkCoreSDK::LogDesignEvent(eng::Format("Gameplay:Day{0}:Start", currentDayData->dayNumber));
    LogProgression(ZelkProgressionStatus::Start, currentDayData->dayNumber, std::nullopt);
}

// Also refreshes currentDay. Once FinishDay has saved the next index, this answers the coming
// day's number while GetCurrentDayData still returns the finished day. 0 means no day could be
// found.
int DayManager::GetCurrentDayNormalized() {
    currentDay = GetCurrentDay();
    std::shared_ptr<DayData> day = DayAt(currentDay);
    return day ? day->dayNumber : 0;
}

void DayManager::OnDayComplete() {
    std::shared_ptr<DayData> day = DayAt(currentDay);
    const game::CutScene scene = day ? day->finishScene : game::CutScene::None;
    // With no scene to play, or with cutscenes switched off, the day finishes in the same call.
    if (scene == game::CutScene::None || !canShowCutScene) {
        FinishDay();
        return;
    }
    auto& request = EventManager::CutScene::StartCutScene;
    if (!request.HasHandlers()) {
        // Waiting for a player that is not there would leave the day unfinished for good.
        eng::Log::Warning("DayManager: no cutscene player for {}; the day finishes without it",
                          game::ToString(scene));
        FinishDay();
        return;
    }
    if (eng::SceneObject* bar = cashBar.Get()) bar->SetActive(false);
    // The cutscene ends later, when this manager may be destroyed; the callback checks the handle
    // before touching it.
    eng::Ref<DayManager> self(this);
    request.Raise(scene, [self] {
        DayManager* manager = self.Get();
        if (!manager) return;
        if (eng::SceneObject* bar = manager->cashBar.Get()) bar->SetActive(true);
        manager->FinishDay();
    });
}

void DayManager::FinishDay() {
    // Without day data the number is derived from the index, so index 0 is reported as day 1.
    const int dayNumber = currentDayData ? currentDayData->dayNumber : currentDay + 1;
    ZelkCoreSDK::LogDesignEvent(eng::Format("Gameplay:Day{0}:Complete", dayNumber));
    LogProgression(ZelkProgressionStatus::Complete, dayNumber, 1);
    // Saved unwrapped: after index 6 of 7 days it stores 7, which DayIndex maps back to 0. The
    // addition saturates, so the largest int doesn't overflow. Saving comes before the panel
    // opens, so a day started from there reads the new index.
    eng::Preferences::SetInt(kCurrentDayKey, eng::AddSaturated(currentDay, 1));
    OpenLevelComplete();
}

void DayManager::OpenLevelComplete() {
    const UIPanels panel = UIPanels::UI_LevelComplete;
    std::optional<eng::SceneObject*> opened =
        EventManager::UI::OpenPanel.Raise(panel, CanvasType::ScreenSpace);
    const bool created = opened.has_value() && *opened;
    // An answer without an object means the panel is missing. With no answer at all, the
    // template's existence decides: if it exists, no automatic start is scheduled.
    const bool missing = opened.has_value() ? !*opened : !eng::Resources::Exists(NameOf(panel));
    if (created || !missing) return;
    // A build without the end-of-day panel's template would end play here; the next day starts anyway.
    eng::Log::Warning("DayManager: no {} panel; the next day starts in {} s", game::ToString(panel),
                      kNoPanelNextDaySeconds);
    StartRoutine(StartDayLater(kNoPanelNextDaySeconds));
}

eng::Routine DayManager::StartDayLater(float seconds) {
    // Waits in real time, so a paused or slowed game clock doesn't delay the next day.
    co_await eng::RealSeconds(seconds);
    // Cleared before the day starts, because emergency offers are held back while this flag is
    // set.
    GameManager::isDayCompleted = false;
    EventManager::Day::StartDay.Raise();
}

// Falls back to 50 when there is no current day, no experience asset or no entry for the day's
// number.
int DayManager::GetTaskCompletionXP() const {
    if (!currentDayData || !experienceData) return kDefaultTaskCompletionXP;
    return experienceData->TaskCompletionExp(currentDayData->dayNumber).value_or(kDefaultTaskCompletionXP);
}

int DayManager::GetTotalTasks() const {
    return currentDayData ? static_cast<int>(currentDayData->tasks.size()) : 0;
}

void DayManager::Reflect(eng::FieldTable<DayManager>& f) {
    f.Add("experienceData", &DayManager::experienceData)
        .Add("daysData", &DayManager::daysData)
        .Add("currentDayData", &DayManager::currentDayData)
        .Add("currentDay", &DayManager::currentDay, 0)
        .Add("canShowCutScene", &DayManager::canShowCutScene, true)
        .Add("cashBar", &DayManager::cashBar);
}

}  // namespace game
