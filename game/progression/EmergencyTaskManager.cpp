/*
 * Offers emergencies at intervals or on request and sees an accepted one through to its end.
 * Game-time ticks feed a counter; when it is due and nothing blocks the screen, the next entry of
 * the shuffled list is offered in a popup. A rewarded video turns the offer into a running
 * emergency, announced on the hub for its activity to pick up. The activity reports success or
 * give-up the same way. One flag covers the span from offer to closing and stops further offers,
 * the other covers just the running part and decides which reports count.
 */
#include "game/progression/EmergencyTaskManager.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Screen.h"
#include "engine/sdk/GameAnalyticsSdk.h"
#include "engine/ui/WaypointIndicator.h"
#include "game/framework/EventManager.h"
#include "game/framework/GameManager.h"
#include "game/framework/PopUpManager.h"
#include "game/framework/RemoteValue.h"
#include "game/framework/UIManager.h"
#include "game/framework/UtilityClass.h"
#include "game/progression/EmergencyTaskData.h"
#include "game/progression/Task.h"
#include "game/progression/UI_CompletionBanner.h"
#include "game/progression/UI_EmergencyTask.h"
#include "game/progression/UI_EmergencyTaskPopUp.h"
#include "game/services/ZelkCoreSDK.h"
#include "game/services/ZelkCoreWrapper.h"

namespace game {

namespace {
// Gives null when nobody answers the request, when no panel was made or when the panel lacks the
// component, so callers need a single check.
template <class C>
C* OpenPanel(UIPanels panel) {
    eng::SceneObject* made = EventManager::UI::OpenPanel.Raise(panel, CanvasType::Overlay).value_or(nullptr);
    return made ? made->GetComponent<C>() : nullptr;
}
}  // namespace

void EmergencyTaskManager::OnEnable() {
    HookHub(true);
}

void EmergencyTaskManager::OnDisable() {
    HookHub(false);
}

// The markers are hidden for the whole world; a scene left mid-emergency must not keep them so.
void EmergencyTaskManager::OnDestroy() {
    if (_running) eng::WaypointIndicator::ShowAll();
}

void EmergencyTaskManager::Start() {
    isEmergencyTaskActive = false;
    if (emergencyTasks.empty()) {
        // Every offer indexes the list, so without one the manager has nothing to say.
        eng::Log::Error("EmergencyTaskManager on '{}': no emergency tasks; emergencies are off",
                        gameObject().name);
        // Remembered so that disabling and enabling the object again doesn't hook the handlers
        // back up.
        _silenced = true;
        HookHub(false);
        return;
    }
    // Shuffled once per start; currentIndex then walks the list in that order, so entries come
    // round in turn instead of at random.
    UtilityClass::Shuffle(emergencyTasks);
}

// Attaches or detaches the whole set. The hooked flag makes repeated calls harmless, which matters
// because Start and OnTimerTick can unhook before OnDisable does.
void EmergencyTaskManager::HookHub(bool on) {
    if (on && _silenced) return;
    if (on == _hooked) return;
    _hooked = on;
    using E = EventManager;
    eng::Hook(on, E::Timer::OnTickGameTime, this, &EmergencyTaskManager::OnTimerTick);
    eng::Hook(on, E::Day::DayCompleted, this, &EmergencyTaskManager::ResetTimer);
    eng::Hook(on, E::Tasks::ShowEmergencyTaskPopup, this, &EmergencyTaskManager::ShowEmergencyTaskPopup);
    eng::Hook(on, E::Tasks::OnEmergencyTaskComplete, this, &EmergencyTaskManager::OnEmergencyTaskComplete);
    eng::Hook(on, E::Tasks::DeActivateEmergencyTask, this, &EmergencyTaskManager::OnEmergencyTaskCancel);
    if (on)
        ZelkCoreSDK::SubscribeRemoteConfigsUpdatedEvent(this, &EmergencyTaskManager::GetRemoteConfig);
    else
        ZelkCoreSDK::UnSubscribeRemoteConfigsUpdatedEvent(this, &EmergencyTaskManager::GetRemoteConfig);
}

// The present interval is passed both as the default text and as the fallback number. A negative
// result takes effect at the next tick, which turns emergencies off.
void EmergencyTaskManager::GetRemoteConfig() {
    const std::string text = eng::sdk::GameAnalyticsSdk::GetRemoteConfigsValueAsString(
        RemoteIntervalKey, RemoteValue::ToText(displayInterval));
    displayInterval = RemoteValue::IntOr(text, displayInterval);
    eng::Log::Info("Zelk >> Remote >> EmergencyTaskInterval {0}", displayInterval);
}

void EmergencyTaskManager::OnTimerTick() {
    // No answer counts as an unfinished tutorial here, unlike in DayManager::Start, where it
    // counts as no tutorial.
    if (!EventManager::TutorialOnboarding::IsTutorialCompleted.Raise().value_or(false)) return;
    if (displayInterval < 0) {
        // Unhooks the remote config and popup requests as well as the timer, so nothing is offered
        // until the object is enabled again.
        HookHub(false);
        return;
    }
    // The counter stands still while an offer or emergency is up.
    if (isEmergencyTaskActive) return;
    ++_currentTime;
    if (CanShowPanel()) ShowEmergencyTaskPopup(TaskCharacter::NONE);
}

// Not a pure query: it may reserve a popup delay or wind the counter back, so call it once per
// tick.
bool EmergencyTaskManager::CanShowPanel() {
    if (_currentTime < displayInterval) return false;
    if (!UIManager::IsUIOpen() && !GameManager::isDayCompleted && !PopUpManager::PopUpDisabled() &&
        !isEmergencyTaskActive) {
        // The counter stays due, so the offer is tried again at the next tick instead of waiting
        // out another interval.
        if (PopUpManager::popupDelayTimer > 0) return false;
        PopUpManager::AddPopUpDelay(PopUpDelayAfterOffer);
        return true;
    }
    // A blocked screen costs half an interval: with 120 the counter drops to 60, and the next try
    // comes 60 ticks later.
    _currentTime = displayInterval / 2;
    return false;
}

// NONE takes the next entry in turn; a named character gets the next entry that belongs to them.
// An offer needs an active day task, because conflicts are checked against it.
void EmergencyTaskManager::ShowEmergencyTaskPopup(TaskCharacter character) {
    const std::shared_ptr<Task> active = EventManager::Tasks::GetCurrentActiveTask.Raise().value_or(nullptr);
    if (!active) {
        eng::Log::Warning("Zelk >> No Active Task, Skip Emergency Popup");
        return;
    }
    // An offer already up or running owns the popup; a tap on a character must not stack a second.
    if (isEmergencyTaskActive || emergencyTasks.empty()) return;
    const int count = static_cast<int>(emergencyTasks.size());
    std::shared_ptr<EmergencyTaskData> chosen;
    if (character == TaskCharacter::NONE) {
        // The double remainder keeps the position valid for a negative index: with 4 entries, -1
        // gives 3.
        chosen = emergencyTasks[static_cast<size_t>(((currentIndex % count) + count) % count)];
    } else {
        // Looks at each entry at most once, moving currentIndex past the misses. With no match it
        // has gone full circle and chosen stays null, which HasConflict then rejects.
        for (int i = 0; i < count; ++i) {
            const auto& data = emergencyTasks[static_cast<size_t>(((currentIndex % count) + count) % count)];
            if (data && data->character == character) {
                chosen = data;
                break;
            }
            ++currentIndex;
        }
    }
    _currentSelectedTaskData = chosen;
    // The counter and the turn move on even if a conflict stops the offer, so the next timed try
    // waits a full interval and takes another entry.
    _currentTime = 0;
    ++currentIndex;
    if (HasConflict(active)) {
        eng::Log::Warning("Zelk >> Task Conflict, Won't show emergency Popup");
        return;
    }
    auto* popup = OpenPanel<UI_EmergencyTaskPopUp>(UIPanels::UI_EmergencyTaskPopUp);
    if (!popup) return;
    // Set once the popup exists, so a panel that fails to open doesn't block later offers.
    isEmergencyTaskActive = true;
    eng::Ref<EmergencyTaskManager> self(this);
    popup->Init(_currentSelectedTaskData, [self] {
        if (EmergencyTaskManager* m = self.Get()) m->OnClickAccept();
    });
}

// Missing data or a missing task also counts as a conflict, so past this check the selected entry
// and its task are set. Tasks are compared by identity, not by content.
bool EmergencyTaskManager::HasConflict(const std::shared_ptr<Task>& active) const {
    const auto& data = _currentSelectedTaskData;
    if (!active || !data || !data->task) return true;
    const auto& list = data->conflictedTasks;
    return std::find(list.begin(), list.end(), active) != list.end();
}

// The tap itself starts nothing; the emergency begins in the video's reward callback, which may
// arrive after this manager is gone and therefore goes through a weak handle.
void EmergencyTaskManager::OnClickAccept() {
    ZelkCoreWrapper* wrapper = ZelkCoreWrapper::Instance();
    if (!wrapper) return;
    eng::Ref<EmergencyTaskManager> self(this);
    wrapper->ShowRewardedVideo(
        [self] {
            if (EmergencyTaskManager* m = self.Get()) m->OnRewardEmergencyTaskReward();
        },
        nullptr, AcceptPlacement);
}

void EmergencyTaskManager::OnRewardEmergencyTaskReward() {
    EventManager::Game::ResumeTimeScaleForceFully.RaiseIfHeard();
    if (!_currentSelectedTaskData || !_currentSelectedTaskData->task) {
        eng::Log::Error("Error");
        isEmergencyTaskActive = false;
        return;
    }
    // A second reward for the same offer would start the activity twice.
    if (_running) return;
    const EmergencyTaskData& data = *_currentSelectedTaskData;
    isEmergencyTaskActive = true;
    // Set before the events below, because an activity may report its end from inside them and
    // such reports are ignored unless the emergency is running.
    _running = true;
    EventManager::Character::ForceMoveCharacter.RaiseIfHeard(data.task);
    EventManager::Tasks::ActivateTaskAsEmergency.RaiseIfHeard(data.task);
    EventManager::Hints::HideHint.RaiseIfHeard();
    eng::WaypointIndicator::HideAll();
    // The activity may have ended the emergency at once; then no card is wanted.
    if (!_running) return;
    auto* card = OpenPanel<UI_EmergencyTask>(UIPanels::UI_EmergencyTask);
    currentEmergencyTaskUI = eng::Ref<UI_EmergencyTask>(card);
    if (!card) return;
    card->ReleasePanelCount();
    card->Init(data.taskTitle, data.timer, data.task, data.canCancelTask);
}

void EmergencyTaskManager::OnEmergencyTaskComplete(std::shared_ptr<Task> task) {
    // Only the running emergency pays, once; an activity reports without a task or with its own.
    if (!_running || !_currentSelectedTaskData) return;
    if (task && task != _currentSelectedTaskData->task) return;
    // Cleared before anything is raised, so a second report can't pay twice.
    _running = false;
    eng::Ref<EmergencyTaskManager> self(this);
    // With a banner, the closing step waits for its callback, and no new offer can appear until
    // then. Without one it runs at once.
    if (auto* banner = OpenPanel<UI_CompletionBanner>(UIPanels::UI_CompletionBanner))
        banner->Init([self] {
            if (EmergencyTaskManager* m = self.Get()) m->OnEmergencyTaskCompleteOrCancel();
        });
    else
        OnEmergencyTaskCompleteOrCancel();
    // The screen centre in whole pixels: a width of 1081 gives 540.
    const eng::Vector3 centre{static_cast<float>(eng::Screen::width() / 2),
                              static_cast<float>(eng::Screen::height() / 2), 0.f};
    eng::Transform* flyTo = EventManager::UI::GetCashTransform.Raise().value_or(nullptr);
    EventManager::Economy::AddCash.RaiseIfHeard(_currentSelectedTaskData->cashReward, centre, flyTo,
                                                CanvasType::Overlay);
    if (UI_EmergencyTask* card = currentEmergencyTaskUI.Get()) world().Destroy(&card->gameObject());
    currentEmergencyTaskUI = nullptr;
}

// Accepts the selected task or null. It pays nothing, plays the failure sound and closes at once,
// without a banner.
void EmergencyTaskManager::OnEmergencyTaskCancel(std::shared_ptr<Task> task) {
    if (!_running) return;
    if (task && _currentSelectedTaskData && task != _currentSelectedTaskData->task) return;
    _running = false;
    currentEmergencyTaskUI = nullptr;
    EventManager::Sounds::PlaySoundOneShotEnum.RaiseIfHeard(SoundEffect::WrongTap, 1.f);
    OnEmergencyTaskCompleteOrCancel();
}

// Shared ending of success and give-up: clearing the flag lets the tick counter run again, then
// the markers and an already active hint come back.
void EmergencyTaskManager::OnEmergencyTaskCompleteOrCancel() {
    isEmergencyTaskActive = false;
    eng::WaypointIndicator::ShowAll();
    EventManager::Hints::ShowHintIfAlreadyActive.RaiseIfHeard();
}

void EmergencyTaskManager::Reflect(eng::FieldTable<EmergencyTaskManager>& f) {
    f.Add("displayInterval", &EmergencyTaskManager::displayInterval, 120)
        .Add("emergencyTasks", &EmergencyTaskManager::emergencyTasks)
        .Add("currentIndex", &EmergencyTaskManager::currentIndex, 0);
}

}  // namespace game
