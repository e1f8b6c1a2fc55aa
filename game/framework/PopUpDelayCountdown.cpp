#include "game/framework/PopUpDelayCountdown.h"

#include <algorithm>

#include "game/framework/EventManager.h"
#include "game/framework/PopUpManager.h"

namespace game {

void PopUpDelayCountdown::OnEnable() {
    EventManager::Timer::OnTickGameTime.Attach(this, &PopUpDelayCountdown::OnTickGameTime);
}

void PopUpDelayCountdown::OnDisable() {
    EventManager::Timer::OnTickGameTime.Detach(this, &PopUpDelayCountdown::OnTickGameTime);
}

void PopUpDelayCountdown::OnTickGameTime() {
    if (!EventManager::TutorialOnboarding::IsTutorialCompleted.Raise().value_or(false)) return;
    PopUpManager::popupDelayTimer = std::clamp(PopUpManager::popupDelayTimer - 1, 0, MaxDelay);
}

}  // namespace game
