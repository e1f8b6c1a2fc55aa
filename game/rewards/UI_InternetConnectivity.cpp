/*
 * Holds the player at a no-connection panel until a retry finds the internet. A click starts one
 * timed check: failure shows a toast and leaves the panel open for another try, while success
 * closes the panel and then calls OnInternetConnected. The close is reported from OnDisable, so it
 * goes out by whichever way the panel leaves.
 */
#include "game/rewards/UI_InternetConnectivity.h"

#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "game/framework/EventManager.h"
#include "game/framework/Toast.h"
#include "game/framework/UIPanel.h"
#include "game/framework/UtilityClass.h"
#include "game/rewards/InternetConnectivityDetector.h"
#include "game/services/ZelkCoreSDK.h"

namespace game {

namespace {
// Without a current toast the message is dropped and the check goes on as usual.
void ShowToast(const char* message) {
    if (Toast* toast = Toast::current()) toast->Show(message, 1.5f, false);
}
}  // namespace

void UI_InternetConnectivity::OnEnable() {
    if (eng::Button* b = tryAgainButton.Get())
        b->onClick.AddListener(this, &UI_InternetConnectivity::OnClickTryAgain);
    // The player may leave the game to change the connection; coming back is no app-open moment.
    ZelkCoreSDK::SkipAppOpenAdForOneTime();
}

void UI_InternetConnectivity::Start() {
    EventManager::Sounds::PlaySoundOneShotEnum.RaiseIfHeard(SoundEffect::UI_Click, 1.f);
    ZelkCoreSDK::LogDesignEvent("Internet:Panel:Show");
}

void UI_InternetConnectivity::OnDisable() {
    if (eng::Button* b = tryAgainButton.Get()) b->onClick.RemoveListeners(this);
    if (UIPanel* panel = gameObject().GetComponent<UIPanel>())
        panel->ReportClose();
    else
        EventManager::UI::OnUIClose.RaiseIfHeard();
}

// A click during a running check is dropped: it starts no second routine and does not raise
// tryCount.
void UI_InternetConnectivity::OnClickTryAgain() {
    if (_isChecking) return;
    ZelkCoreSDK::LogDesignEvent("Internet:Panel:TryAgain");
    StartRoutine(CheckRoutine());
    EventManager::Sounds::PlaySoundOneShotEnum.RaiseIfHeard(SoundEffect::UI_Click, 1.f);
    ++tryCount;
}

void UI_InternetConnectivity::ShowSpinner(bool on) {
    if (eng::SceneObject* s = spinner.Get()) s->SetActive(on);
}

// The wait is in real seconds, so it also ends while game time is stopped. The connection is read
// after it, so one that comes back during the wait counts.
eng::Routine UI_InternetConnectivity::CheckRoutine() {
    _isChecking = true;
    ShowSpinner(true);
    co_await eng::RealSeconds(CheckDelay);
    // When internetRequired is false the check passes without asking for the connection at all.
    const bool connected =
        !InternetConnectivityDetector::internetRequired || UtilityClass::IsConnectedToInternet();
    // Cleared before either outcome, so the button works again after a failure.
    _isChecking = false;
    ShowSpinner(false);
    if (!connected) {
        ShowToast("No Internet Connectivity");
        if (OnInternetNotConnected) OnInternetNotConnected();
        ZelkCoreSDK::LogDesignEvent("Internet:Panel:Fail");
        // The skip covers one time, so it is requested again for the player who leaves once more
        // to change the connection.
        ZelkCoreSDK::SkipAppOpenAdForOneTime();
        co_return;
    }
    ShowToast("Connected");
    ZelkCoreSDK::LogDesignEvent("Internet:Panel:Success");
    // The close is reported before the gate resumes, or the resume would still count this panel open.
    std::function<void()> onConnected = OnInternetConnected;
    // The panel may be gone after this call, so the callback was copied to a local first and no
    // member is used below.
    UIPanel::CloseOrDestroy(gameObject());
    if (onConnected) onConnected();
}

void UI_InternetConnectivity::Reflect(eng::FieldTable<UI_InternetConnectivity>& f) {
    f.Add("spinner", &UI_InternetConnectivity::spinner)
        .Add("tryAgainButton", &UI_InternetConnectivity::tryAgainButton);
}

}  // namespace game
