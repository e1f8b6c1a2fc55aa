#pragma once

#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/progression/TaskCharacter.h"

namespace eng {
template <class C>
class FieldTable;
}  // namespace eng

namespace game {

class EmergencyTaskData;
class Task;
class UI_EmergencyTask;

/// Offers an emergency now and then while a day task is active (every `displayInterval` game
/// seconds, or when the player taps a character), starts it after a rewarded ad and pays its coins
/// when its activity reports success.
class EmergencyTaskManager : public eng::Behaviour {
public:
    static constexpr const char* RemoteIntervalKey = "emergencyPopUp";
    static constexpr const char* AcceptPlacement = "EmergencyTaskAccept";
    /// Delay given to the timed popups after an emergency was offered.
    static constexpr int PopUpDelayAfterOffer = 15;

    /// Game seconds counted toward the next timed offer.
    int _currentTime = 0;
    /// Seconds between timed offers; a negative value switches the manager off.
    int displayInterval = 120;
    std::vector<std::shared_ptr<EmergencyTaskData>> emergencyTasks;
    /// Position of the next emergency, taken modulo the list's length.
    int currentIndex = 0;
    std::shared_ptr<EmergencyTaskData> _currentSelectedTaskData;
    /// An emergency is offered or running; popups, the HUD and the characters read it.
    static inline bool isEmergencyTaskActive = false;
    eng::Ref<UI_EmergencyTask> currentEmergencyTaskUI;

    void OnTimerTick();
    /// Whether the timed offer may open now; falls back to half an interval when it is blocked.
    bool CanShowPanel();
    /// NONE offers the next emergency in the list; a character offers the next one it asks for.
    void ShowEmergencyTaskPopup(TaskCharacter character);
    void OnClickAccept();
    void OnRewardEmergencyTaskReward();
    void OnEmergencyTaskComplete(std::shared_ptr<Task> task);
    void OnEmergencyTaskCancel(std::shared_ptr<Task> task);
    void OnEmergencyTaskCompleteOrCancel();
    void ResetTimer() { _currentTime = 0; }
    void GetRemoteConfig();
    /// True from the start after the reward until the success or the give-up.
    bool isRunning() const { return _running; }

    static void Reflect(eng::FieldTable<EmergencyTaskManager>& f);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Start() override;

private:
    void HookHub(bool on);
    bool HasConflict(const std::shared_ptr<Task>& active) const;
    bool _hooked = false;
    /// Set when the scene gave no emergencies: the manager never listens.
    bool _silenced = false;
    bool _running = false;
};

}  // namespace game
