#pragma once

#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/time/Routine.h"

namespace eng {
template <class C>
class FieldTable;
}  // namespace eng

namespace game {

/// The internet gate, kept across scene loads: when remote configuration requires a connection it
/// checks every few seconds of game time and, offline, pauses the game under the connectivity panel.
/// The main menu asks for one check when it starts, whatever the requirement says.
class InternetConnectivityDetector : public eng::Behaviour {
public:
    static constexpr const char* InternetReqKey = "internetReq";

    static InternetConnectivityDetector* Instance() { return s_instance.Get(); }
    /// Remote "internetReq" = 1.
    static inline bool internetRequired = false;

    /// Game seconds between two timed checks.
    int internetCheckInterval = 10;
    int _timePassed = 0;
    bool _isCheckingInternet = false;
    bool _isInternetPopupOpen = false;
    bool _wasGameAlreadyPaused = false;

    /// Starts one check now.
    void CheckInternet();
    /// Reads the requirement again; run on every remote-configuration update.
    void GetRemoteConfig();
    /// Once per second of game time: counts towards the next timed check.
    void CheckIfTimerReached();
    void OpenConnectivityPanel();
    /// The connection is back: resumes the game unless it was already paused when the panel opened.
    void OnInternetConnected();

    static void Reflect(eng::FieldTable<InternetConnectivityDetector>& f);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    eng::Routine CheckRoutine();

    static inline eng::Ref<InternetConnectivityDetector> s_instance;
};

}  // namespace game
