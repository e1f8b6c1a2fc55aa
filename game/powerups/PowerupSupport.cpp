/*
 * Helpers shared by power-up activities: one finds the right-hand animator, one brings stations
 * back later, and the rest pay coins. The payments build on each other: ClosePaidPanel calls
 * PayGameCoins, which calls FlyCoinsFromCentre and then logs the gain, so a caller uses just one
 * of them per payout.
 */
#include "game/powerups/PowerupSupport.h"

#include "engine/core/SceneObject.h"
#include "engine/render/Screen.h"
#include "engine/time/tween/Tween.h"
#include "game/framework/EventManager.h"
#include "game/framework/GameManager.h"
#include "game/framework/PlayerReferenceManager.h"
#include "game/framework/UIPanel.h"
#include "game/minigames/InteractableItemsManager.h"
#include "game/player/PlayerAnimator.h"
#include "game/services/ZelkCoreSDK.h"

namespace game {

eng::Animator* PlayerRightHand() {
    GameManager* gm = GameManager::Instance();
    PlayerReferenceManager* refs = gm ? gm->PlayerReferenceManager.Get() : nullptr;
    PlayerAnimator* anim = refs ? refs->anim.Get() : nullptr;
    return anim ? anim->animatorRightHand.Get() : nullptr;
}

void EnableWithDelay(PowerupType key, float seconds) {
    // The closing false puts the delay on game time, so it waits while the game is paused.
    eng::Tween::DelayedCall(
        seconds,
        [key] {
            if (InteractableItemsManager* stations = InteractableItemsManager::instance.Get())
                stations->EnableAllItemsOfType(key);
        },
        false);
}

void FlyCoinsFromCentre(int amount) {
    std::optional<eng::Transform*> target = EventManager::UI::GetCashTransform.Raise();
    // Whole-number halves: a width of 1081 gives 540.
    const eng::Vector3 centre{static_cast<float>(eng::Screen::width() / 2),
                              static_cast<float>(eng::Screen::height() / 2), 0.f};
    // If nothing answers GetCashTransform the optional is empty, and the cash is still added, with
    // a null target.
    EventManager::Economy::AddCash.RaiseIfHeard(amount, centre, target ? *target : nullptr,
                                                CanvasType::Overlay);
}

void PayGameCoins(int amount, const char* itemId) {
    FlyCoinsFromCentre(amount);
    ResourceEventParameters event;
    event.isSource = true;
    event.currency = "Coin";
    event.amount = amount;
    event.itemType = "Gameplay";
    event.itemName = itemId;
    ZelkCoreSDK::LogResourceEvent(event);
}

void ClosePaidPanel(eng::SceneObject& panel, int amount, const char* itemId) {
    // The close is reported once, by the UIPanel or else by the bare event, before the panel is
    // removed.
    if (UIPanel* p = panel.GetComponent<UIPanel>())
        p->ReportClose();
    else
        EventManager::UI::OnUIClose.Raise();
    PayGameCoins(amount, itemId);
    UIPanel::CloseOrDestroy(panel);
}

}  // namespace game
