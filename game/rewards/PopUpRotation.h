#pragma once

#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "game/framework/UIPanels.h"
#include "game/rewards/PopUps.h"
#include "game/rewards/PopupOfferItem.h"
#include "game/rewards/PopupOutfitItem.h"

namespace eng {
class SceneObject;
template <class C>
class FieldTable;
}  // namespace eng

namespace game {

class DayData;

/// The gameplay scene's timed offer popups: every `displayInterval` seconds of play the next slot of
/// the rotation opens, held back while a panel, the day's end, an emergency or the popup switch is
/// in the way and while task progress keeps the delay counter up; a day start may bring the rate-us
/// prompt or, once per load, the daily-reward calendar instead. The switch and the delay counter it
/// reads are PopUpManager's statics, which activities set without a rotation in sight.
class PopUpRotation : public eng::Behaviour {
public:
    static constexpr const char* IntervalKey = "popupInterval";
    static constexpr const char* ReviewLevelKey = "reviewLvl";
    /// Set on the delay counter when a popup opens.
    static constexpr int DelayAfterPopup = 15;
    /// A counter set from outside reads at most this after the next counted second.
    static constexpr int MaxDelayAfterTick = 10;
    /// Real seconds between a day start and its rate-us prompt or calendar.
    static constexpr float DayStartPopupDelay = 1.15f;

    /// The special deals' items; the deals popup filters and shuffles this list in place.
    std::vector<PopupOfferItem> deals;
    /// The special-outfits popup's candidates; the popup filters this list in place.
    std::vector<PopupOutfitItem> outfits;
    /// Game seconds between two rotation popups.
    float displayInterval = 90.f;
    /// The rate-us prompt shows on days whose number is a multiple of this; 0 or less: never.
    int reviewFormLevel = 0;
    /// Game seconds counted since the last popup.
    float _currentTime = 0.f;
    int popupsCount = kPopUpsCount;
    /// The calendar may still be offered at a day start of this load.
    bool firstLoad = true;
    /// The next slot; kept for the whole run, across reloads of the gameplay scene.
    static inline int panelToShow = 0;

    void OnTimerTick();
    bool CanShowPanel();
    /// Moves the rotation on, opens the panel and restarts the count; the panel, or null.
    eng::SceneObject* ShowPanel(UIPanels panel, CanvasType canvasType);
    void OnDayStart(std::shared_ptr<DayData> data);
    void UpdateValues();
    void ResetTimer() { _currentTime = 0.f; }
    bool CanShowReview(int currDay) const;
    /// True when some item of `deals` is still locked.
    bool DealsAvailable() const;
    /// True when some item of `outfits` is still locked: the test an opener of the outfits popup asks.
    bool OutfitsAvailable() const;
    /// Whether the slot has something to offer in this scene; an unanswered slot is passed over.
    bool SlotAnswered(PopUps slot) const;

    static void Reflect(eng::FieldTable<PopUpRotation>& f);

protected:
    void OnEnable() override;
    void OnDisable() override { HookHub(false); }

private:
    void HookHub(bool on);
    /// Opens the next answered slot, passing over the others; false when none is.
    void ShowNextSlot();
    void OpenTimedPopup(UIPanels panel);
    void OpenSpecialDeals();
    void ShowDayStartPanelLater(UIPanels panel, CanvasType canvasType);
    static void DisablePopUps();
    static void EnablePopUps();
};

}  // namespace game
