/*
 * Defines the HUD's button, selfie, build mode and shake methods with empty bodies, so calling
 * them has no effect.
 */
#include "game/framework/UI_HUD.h"

namespace game {

void UI_HUD::ShowPickupButton() {}
void UI_HUD::HidePickupButton() {}
void UI_HUD::ShowDropButton() {}
void UI_HUD::HideDropButton() {}
void UI_HUD::HideAllButtons() {}
void UI_HUD::SetRADInteraction(bool) {}
void UI_HUD::OnClickSelfieBtn() {}
void UI_HUD::OnClickBuildModeBtn() {}
void UI_HUD::StartShakeLoop() {}
void UI_HUD::StopShakeLoop() {}

}  // namespace game
