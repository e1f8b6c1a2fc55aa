#pragma once

#include <functional>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/time/Routine.h"

namespace eng {
class Button;
class SceneObject;
template <class C>
class FieldTable;
}  // namespace eng

namespace game {

/// The internet gate's panel: only a Try Again button, which checks the connection again after a 3 s
/// wait of real time and closes the panel once the device is online or the game no longer needs it.
class UI_InternetConnectivity : public eng::Behaviour {
public:
    /// Real seconds Try Again waits before it looks.
    static constexpr float CheckDelay = 3.f;

    /// Shown while a check runs.
    eng::Ref<eng::SceneObject> spinner;
    eng::Ref<eng::Button> tryAgainButton;
    bool _isChecking = false;
    /// Run once the panel has closed on a connection.
    std::function<void()> OnInternetConnected;
    std::function<void()> OnInternetNotConnected;
    int tryCount = 0;

    void Init(std::function<void()> onConnected) { OnInternetConnected = std::move(onConnected); }
    /// Ignored while a check runs.
    void OnClickTryAgain();

    static void Reflect(eng::FieldTable<UI_InternetConnectivity>& f);

protected:
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;

private:
    eng::Routine CheckRoutine();
    void ShowSpinner(bool on);
};

}  // namespace game
