/*
 * Offers the daily rewards panel from the first day start this component hears.
 */
#include "game/progression/DailyRewardsPopUp.h"

#include "game/framework/EventManager.h"
#include "game/progression/UI_DailyRewards.h"

namespace game {

void DailyRewardsPopUp::OnEnable() {
    EventManager::Day::OnDayStart.Attach(this, &DailyRewardsPopUp::OnDayStart);
}

void DailyRewardsPopUp::OnDisable() {
    EventManager::Day::OnDayStart.Detach(this, &DailyRewardsPopUp::OnDayStart);
}

void DailyRewardsPopUp::OnDayStart(std::shared_ptr<DayData>) {
    if (_offered) return;
    // Set before the claim check, so a first day start with nothing to claim also uses up the
    // offer.
    _offered = true;
    if (UI_DailyRewards::CanShowReward())
        EventManager::UI::OpenPanel.Raise(UIPanels::UI_DailyRewards, CanvasType::Overlay);
}

}  // namespace game
