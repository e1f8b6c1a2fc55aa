#include "game/rewards/InternetConnectivityDetector.h"

#include <optional>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "engine/time/Time.h"
#include "game/framework/EventManager.h"
#include "game/framework/KitRemoteConfig.h"
#include "game/framework/PersistentInstance.h"
#include "game/framework/PopUpManager.h"
#include "game/framework/UIManager.h"
#include "game/framework/UtilityClass.h"
#include "game/rewards/RemoteWhole.h"
#include "game/rewards/UI_InternetConnectivity.h"
#include "game/services/ZelkCoreLog.h"

namespace game {

void InternetConnectivityDetector::Awake() {
    ClaimPersistentInstance(s_instance, *this);
}

void InternetConnectivityDetector::OnEnable() {
    // A duplicate is on its way out this frame and must not count alongside the live gate.
    if (Instance() != this) return;
    EventManager::Timer::OnTickGameTime.Attach(this, &InternetConnectivityDetector::CheckIfTimerReached);
    KitRemoteConfig::Subscribe(this, &InternetConnectivityDetector::GetRemoteConfig);
}

void InternetConnectivityDetector::OnDisable() {
    EventManager::Timer::OnTickGameTime.Detach(this, &InternetConnectivityDetector::CheckIfTimerReached);
    KitRemoteConfig::Unsubscribe(this, &InternetConnectivityDetector::GetRemoteConfig);
}

void InternetConnectivityDetector::GetRemoteConfig() {
    // A value that is not a whole number is logged and keeps the requirement as it is.
    if (const std::optional<int> value = ReadRemoteWhole(InternetReqKey, "0")) internetRequired = *value == 1;
    ZelkCoreLog::Log("RemoteConfigs", eng::Format("Update : InternetRequired : {0}", internetRequired), true);
}

void InternetConnectivityDetector::CheckIfTimerReached() {
    if (!internetRequired || _isInternetPopupOpen || _isCheckingInternet) return;
    ++_timePassed;
    if (_timePassed >= internetCheckInterval && !UIManager::IsUIOpen() && !PopUpManager::PopUpDisabled())
        CheckInternet();
}

void InternetConnectivityDetector::CheckInternet() {
    // Two checks at once would put two panels up.
    if (_isCheckingInternet) return;
    StartRoutine(CheckRoutine());
}

eng::Routine InternetConnectivityDetector::CheckRoutine() {
    // The platform's reachability alone: no request leaves the device, and the answer is there at once.
    _isCheckingInternet = true;
    const bool connected = UtilityClass::IsConnectedToInternet();
    _isCheckingInternet = false;
    if (connected)
        _isInternetPopupOpen = false;
    else
        OpenConnectivityPanel();
    co_await eng::NextFrame();
    _timePassed = 0;
}

void InternetConnectivityDetector::OpenConnectivityPanel() {
    _wasGameAlreadyPaused = !(eng::Time::timeScale() > 0.9f);
    EventManager::Game::PauseTimeScale.Raise();
    _isInternetPopupOpen = true;
    std::optional<eng::SceneObject*> panel =
        EventManager::UI::OpenPanel.Raise(UIPanels::UI_InternetConnectivity, CanvasType::Overlay);
    if (panel && *panel) {
        if (auto* ui = (*panel)->GetComponent<UI_InternetConnectivity>()) {
            eng::Ref<InternetConnectivityDetector> self(this);
            ui->OnInternetConnected = [self] {
                if (InternetConnectivityDetector* gate = self.Get()) gate->OnInternetConnected();
            };
        }
        return;
    }
    // Without a panel nothing could ever close it: the game must not stay paused behind nothing.
    eng::Log::Warning("InternetConnectivityDetector: no connectivity panel opened; the game goes on");
    if (!_wasGameAlreadyPaused) EventManager::Game::ResumeTimeScale.Raise();
    _isInternetPopupOpen = false;
}

void InternetConnectivityDetector::OnInternetConnected() {
    eng::Log::Info("Internet Connected -> Game Was Already Paused {0}", _wasGameAlreadyPaused);
    if (!_wasGameAlreadyPaused) EventManager::Game::ResumeTimeScale.Raise();
    _isInternetPopupOpen = false;
}

void InternetConnectivityDetector::Reflect(eng::FieldTable<InternetConnectivityDetector>& f) {
    f.Add("internetCheckInterval", &InternetConnectivityDetector::internetCheckInterval, 10);
}

}  // namespace game
