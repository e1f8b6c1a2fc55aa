#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"

namespace game {

/// The in-play HUD as the panel system and the player's hands drive it: the hands' buttons and presses
/// and the hint button's attention loop. The HUD panel implements it, so neither needs the panel itself.
class HudControls : public eng::Behaviour {
public:
    /// True from the interaction button, false from the second-interaction button; raised on press-down.
    eng::Event<bool> OnInteractPressed{"UI_HUD.OnInteractPressed"};
    eng::Event<> OnDropPressed{"UI_HUD.OnDropPressed"};
    /// The hint button's press with the button itself; static so the hint path hears it without the HUD.
    static inline eng::Event<eng::SceneObject*> OnHintPressed{"UI_HUD.OnHintPressed"};

    virtual void ShowPickupButton() = 0;
    virtual void HidePickupButton() = 0;
    virtual void ShowDropButton() = 0;
    virtual void HideDropButton() = 0;
    virtual void SetRADInteraction(bool show) = 0;
    /// The hint button's endless attention loop; the panel system restarts and stops it with the HUD.
    virtual void StartShakeLoop() = 0;
    virtual void StopShakeLoop() = 0;
};

}  // namespace game
