/*
 * Counts game seconds and opens the popups of the rotation in turn. A tick runs from OnTimerTick
 * through CanShowPanel and ShowNextSlot to ShowPanel, which moves to the next slot and restarts
 * the count. A day start takes a second path, which reaches ShowPanel after a delay and without
 * CanShowPanel's tests. The slot index and PopUpManager's delay counter and switch are static, so
 * they outlive this object. Remote values can change the interval and the review level while it
 * runs.
 */
#include "game/rewards/PopUpRotation.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "engine/time/tween/Tween.h"
#include "engine/ui/WaypointIndicator.h"
#include "game/framework/EventManager.h"
#include "game/framework/GameManager.h"
#include "game/framework/PopUpManager.h"
#include "game/framework/RemoteValue.h"
#include "game/framework/UIManager.h"
#include "game/framework/UserPrefs.h"
#include "game/progression/DayData.h"
#include "game/progression/EmergencyTaskManager.h"
#include "game/progression/UI_DailyRewards.h"
#include "game/rewards/OfferGrant.h"
#include "game/rewards/RemoteWhole.h"
#include "game/rewards/SpinWheelHooks.h"
#include "game/rewards/UI_BasePopup.h"
#include "game/rewards/UI_PopUp_SpecialDeal.h"
#include "game/services/ZelkCoreSDK.h"

namespace game {

void PopUpRotation::OnEnable() {
    popupsCount = kPopUpsCount;
    // The counter is static, so a value left by an earlier scene would otherwise hold back the
    // first popup here.
    PopUpManager::popupDelayTimer = 0;
    HookHub(true);
}

// One function attaches and detaches, which keeps both lists in step. The lambdas cannot be named
// again for a Detach, so they are removed by their owner.
void PopUpRotation::HookHub(bool on) {
    using E = EventManager;
    eng::Hook(on, E::Timer::OnTickGameTime, this, &PopUpRotation::OnTimerTick);
    eng::Hook(on, E::Day::DayCompleted, this, &PopUpRotation::ResetTimer);
    eng::Hook(on, E::Day::OnDayStart, this, &PopUpRotation::OnDayStart);
    if (on) {
        E::InputEvents::DisableInput.Attach(this, [] { DisablePopUps(); });
        E::InputEvents::DisableMovement.Attach(this, [] { DisablePopUps(); });
        E::InputEvents::EnableInput.Attach(this, [] { EnablePopUps(); });
        E::InputEvents::EnableMovement.Attach(this, [] { EnablePopUps(); });
        ZelkCoreSDK::SubscribeRemoteConfigsUpdatedEvent(this, &PopUpRotation::UpdateValues);
    } else {
        E::InputEvents::DisableInput.DetachOwner(this);
        E::InputEvents::DisableMovement.DetachOwner(this);
        E::InputEvents::EnableInput.DetachOwner(this);
        E::InputEvents::EnableMovement.DetachOwner(this);
        ZelkCoreSDK::UnSubscribeRemoteConfigsUpdatedEvent(this, &PopUpRotation::UpdateValues);
    }
}

// A plain switch, not a count: the latest of the four input and movement events decides.
void PopUpRotation::DisablePopUps() {
    PopUpManager::SetPopUpDisabled(true);
}

void PopUpRotation::EnablePopUps() {
    PopUpManager::SetPopUpDisabled(false);
}

void PopUpRotation::OnTimerTick() {
    // No answer counts as an unfinished tutorial here, and no time is counted. OnDayStart reads a
    // missing answer the other way.
    if (!EventManager::TutorialOnboarding::IsTutorialCompleted.Raise().value_or(false)) return;
    _currentTime += 1.f;
    // Lowered before the test below. The 15 set when a popup opens is cut to 10 on the next tick
    // and then falls by 1 a tick.
    PopUpManager::popupDelayTimer = std::clamp(PopUpManager::popupDelayTimer - 1, 0, MaxDelayAfterTick);
    if (!CanShowPanel()) return;
    ShowNextSlot();
}

bool PopUpRotation::CanShowPanel() {
    // Time and delay are added, so the blockers below are tested before the delay has run out.
    // With an interval of 90, a count of 80 and a delay of 10 pass. The sum then stays at 90 while
    // the delay falls, and the popup opens ten ticks later at 90 and 0, unless a blocker sets the
    // count back to 45.
    if (_currentTime + static_cast<float>(PopUpManager::popupDelayTimer) < displayInterval) return false;
    if (UIManager::IsUIOpen() || GameManager::isDayCompleted || PopUpManager::PopUpDisabled() ||
        EmergencyTaskManager::isEmergencyTaskActive) {
        // Not queued: the next try comes half an interval later at the earliest.
        _currentTime = displayInterval * 0.5f;
        return false;
    }
    if (PopUpManager::popupDelayTimer > 0) return false;
    // Returning true has this side effect, so call it only when about to open something. If no
    // slot is answered, the count is not restarted and the next try comes 11 ticks later, once the
    // delay is back at 0.
    PopUpManager::popupDelayTimer = DelayAfterPopup;
    return true;
}

bool PopUpRotation::DealsAvailable() const {
    return OfferGrant::AnyLocked(deals);
}

bool PopUpRotation::OutfitsAvailable() const {
    return OfferGrant::AnyLocked(outfits);
}

// A power-up or wheel that nobody in the scene handles would open a popup leading nowhere, so its
// slot counts as unanswered. The final false also covers an index outside the enum.
bool PopUpRotation::SlotAnswered(PopUps slot) const {
    switch (slot) {
        case PopUps::SpecialDeals:
            return DealsAvailable();
        case PopUps::Whack:
            return EventManager::Powerups::OnPowerupStart.HasHandlers();
        case PopUps::SpinWheel:
            return SpinWheelHooks::StartSpinWheel.HasHandlers();
    }
    return false;
}

// For example, at slot 0 with every deal unlocked, the index moves to 1. If Whack has a handler
// its popup opens, and ShowPanel leaves the index at 2 for the next round.
void PopUpRotation::ShowNextSlot() {
    // Each slot is looked at once: with none answered nothing opens and the count runs on.
    for (int tries = 0; tries < popupsCount; ++tries) {
        const auto slot = static_cast<PopUps>(panelToShow);
        if (!SlotAnswered(slot)) {
            panelToShow = (panelToShow + 1) % popupsCount;
            continue;
        }
        if (slot == PopUps::SpecialDeals)
            OpenSpecialDeals();
        else
            OpenTimedPopup(slot == PopUps::Whack ? UIPanels::UI_PopupWhack : UIPanels::UI_PopupSpinWheel);
        return;
    }
}

void PopUpRotation::OpenTimedPopup(UIPanels panel) {
    eng::SceneObject* opened = ShowPanel(panel, CanvasType::Overlay);
    UI_BasePopup* popup = opened ? opened->GetComponent<UI_BasePopup>() : nullptr;
    // The indicators come back with the popup's close; with no popup nothing would bring them back.
    if (!popup) return;
    popup->Init([] { eng::WaypointIndicator::ShowAll(); }, true, true);
    eng::WaypointIndicator::HideAll();
}

void PopUpRotation::OpenSpecialDeals() {
    eng::SceneObject* opened = ShowPanel(UIPanels::UI_Popup_SpecialDeals, CanvasType::Overlay);
    if (UI_PopUp_SpecialDeal* popup = opened ? opened->GetComponent<UI_PopUp_SpecialDeal>() : nullptr)
        popup->Init(deals, false);
}

// Day-start panels come through here too, so they also use up a turn and restart the count. Both
// happen even when nobody answers OpenPanel and the result is null. The max keeps the remainder
// from dividing by zero.
eng::SceneObject* PopUpRotation::ShowPanel(UIPanels panel, CanvasType canvasType) {
    panelToShow = (panelToShow + 1) % std::max(popupsCount, 1);
    eng::SceneObject* opened = EventManager::UI::OpenPanel.Raise(panel, canvasType).value_or(nullptr);
    _currentTime = 0.f;
    return opened;
}

void PopUpRotation::OnDayStart(std::shared_ptr<DayData> data) {
    const std::optional<bool> tutorialDone = EventManager::TutorialOnboarding::IsTutorialCompleted.Raise();
    if (tutorialDone.has_value() && !*tutorialDone) {
        firstLoad = false;
        return;
    }
    // The review prompt goes before the calendar. When both are due, the calendar is dropped for
    // this load, because firstLoad is cleared either way.
    const int dayNumber = data ? data->dayNumber : 0;
    if (CanShowReview(dayNumber))
        ShowDayStartPanelLater(UIPanels::UI_Popup_RateUs, CanvasType::ScreenSpace);
    else if (firstLoad && UI_DailyRewards::CanShowReward())
        ShowDayStartPanelLater(UIPanels::UI_DailyRewards, CanvasType::Overlay);
    firstLoad = false;
}

bool PopUpRotation::CanShowReview(int currDay) const {
    // The first test also guards the remainder against a zero divisor. A level of 3 gives days 3,
    // 6, 9 and so on, until the rating is done.
    return reviewFormLevel > 0 && currDay % reviewFormLevel == 0 && !UserPrefs::isRateDone();
}

void PopUpRotation::ShowDayStartPanelLater(UIPanels panel, CanvasType canvasType) {
    // The scene may be left within the delay, so the object is looked up again when the call
    // fires.
    eng::Ref<PopUpRotation> self(this);
    eng::Tween::DelayedCall(DayStartPopupDelay, [self, panel, canvasType] {
        if (PopUpRotation* rotation = self.Get()) rotation->ShowPanel(panel, canvasType);
    });
}

// The defaults differ: without a remote interval the current one is read back and stays, while
// without a remote review level the prompt is set to 0, which is off.
void PopUpRotation::UpdateValues() {
    // An interval under a second would open a popup at every counted second; such a value is refused.
    if (auto v = ReadRemoteWhole(IntervalKey, RemoteValue::ToText(displayInterval), 1))
        displayInterval = static_cast<float>(*v);
    eng::Log::Info("Zelk >> Remote >> popupsInterval {0}", displayInterval);
    if (auto v = ReadRemoteWhole(ReviewLevelKey, "0")) reviewFormLevel = *v;
    eng::Log::Info("Zelk >> Review: {0}", reviewFormLevel);
}

void PopUpRotation::Reflect(eng::FieldTable<PopUpRotation>& f) {
    f.Add("deals", &PopUpRotation::deals)
        .Add("outfits", &PopUpRotation::outfits)
        .Add("displayInterval", &PopUpRotation::displayInterval, 90.f)
        .Add("reviewFormLevel", &PopUpRotation::reviewFormLevel, 0);
}

}  // namespace game
