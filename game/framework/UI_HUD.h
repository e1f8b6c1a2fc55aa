#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"

namespace eng {
class SceneObject;
}

namespace game {

/// The gameplay scene's heads-up display: the hands' buttons, hint, pause, shop, customisation,
/// selfie, build mode, energy drink, the station fills, the task banner and the short tutorials.
class UI_HUD : public eng::Behaviour {
public:
    /// True from the interaction button, false from the second-interaction button; raised on press-down.
    eng::Event<bool> OnInteractPressed{"UI_HUD.OnInteractPressed"};
    eng::Event<> OnDropPressed{"UI_HUD.OnDropPressed"};
    /// Carries the hint button's own object.
    static inline eng::Event<eng::SceneObject*> OnHintPressed{"UI_HUD.OnHintPressed"};

    void ShowPickupButton();
    void HidePickupButton();
    void ShowDropButton();
    void HideDropButton();
    void HideAllButtons();
    void SetRADInteraction(bool show);
    void OnClickSelfieBtn();
    void OnClickBuildModeBtn();
    void StartShakeLoop();
    void StopShakeLoop();
};

}  // namespace game
