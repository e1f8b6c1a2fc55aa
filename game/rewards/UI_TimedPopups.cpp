/*
 * Opens two timed offers and starts the activity each one promises once its reward is granted.
 * Enabling runs the base set-up first, then Opened logs, plays the popup's sound and pauses game
 * time. Reward starts the closing and then raises the event that begins the round or the wheel.
 */
#include "game/framework/EventManager.h"
#include "game/framework/PowerupType.h"
#include "game/rewards/SpinWheelHooks.h"
#include "game/rewards/UI_PopupSpinWheel.h"
#include "game/rewards/UI_PopupWhack.h"
#include "game/services/ZelkCoreSDK.h"

namespace game {

namespace {
void Opened(const char* designEvent, SoundEffect sound) {
    ZelkCoreSDK::LogDesignEvent(designEvent);
    EventManager::Sounds::PlaySoundOneShotEnum.RaiseIfHeard(sound, 1.f);
    EventManager::Game::PauseTimeScale.RaiseIfHeard();
}
}  // namespace

void UI_PopupWhack::OnEnable() {
    UI_BasePopup::OnEnable();
    Opened("UI:PopupWhack:Open", SoundEffect::WhackAToy);
}

// A popup already on its way out has granted its reward, or been turned down.
void UI_PopupWhack::Reward() {
    if (isClosing()) return;
    // Closing begins before the event, so listeners that start the round find the popup already on
    // its way out.
    CloseSequence();
    EventManager::Powerups::OnPowerupStart.RaiseIfHeard(PowerupType::WhackAToy);
    EventManager::Sounds::PlaySoundOneShotEnum.RaiseIfHeard(SoundEffect::ActionPerformed, 1.f);
}

void UI_PopupWhack::OnPopupClose() {
    ZelkCoreSDK::LogDesignEvent("UI:PopupWhack:Close");
}

void UI_PopupSpinWheel::OnEnable() {
    UI_BasePopup::OnEnable();
    Opened("UI:PopupSpinWheel:Open", SoundEffect::Spinwheel);
}

void UI_PopupSpinWheel::Reward() {
    // A second grant during the close would start the wheel twice.
    if (isClosing()) return;
    CloseSequence();
    SpinWheelHooks::StartSpinWheel.RaiseIfHeard();
}

void UI_PopupSpinWheel::OnPopupClose() {
    ZelkCoreSDK::LogDesignEvent("UI:PopupSpinWheel:Close");
}

}  // namespace game
