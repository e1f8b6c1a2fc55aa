/*
 * Takes over the screen while the shop is enabled and restores the waypoints, the banner and the
 * HUD's coin counter on disable. In between, the static query answers with the shop's own counter.
 * Game time is paused in OnEnable and resumed by the close button's handler.
 */
#include "game/rewards/UI_Shop.h"

#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/WaypointIndicator.h"
#include "game/framework/EventManager.h"
#include "game/framework/UIPanel.h"
#include "game/services/ZelkCoreWrapper.h"

namespace game {

void UI_Shop::OnEnable() {
    eng::WaypointIndicator::HideAll();
    EventManager::Game::PauseTimeScale.RaiseIfHeard();
    if (eng::Button* b = closeBtn.Get()) b->onClick.AddListener(this, &UI_Shop::OnClickClose);
    EventManager::UI::SetCashUI().RaiseIfHeard(false);
    // Must be paired with the Detach in OnDisable, using the same object and method, or the query
    // would keep calling a shop that is no longer open.
    GetTransform.Attach(this, &UI_Shop::GetCashTransform);
    if (ZelkCoreWrapper* ads = ZelkCoreWrapper::Instance()) ads->HideBannerAd();
}

void UI_Shop::OnDisable() {
    eng::WaypointIndicator::ShowAll();
    // Removes this one handler and leaves other listeners on the button.
    if (eng::Button* b = closeBtn.Get()) b->onClick.RemoveListener(this, &UI_Shop::OnClickClose);
    GetTransform.Detach(this, &UI_Shop::GetCashTransform);
    EventManager::UI::SetCashUI().RaiseIfHeard(true);
    if (ZelkCoreWrapper* ads = ZelkCoreWrapper::Instance()) ads->UnHideBannerAd();
}

void UI_Shop::OnClickClose() {
    // The close is reported before the resume, so game time runs again only with no panel left.
    UIPanel::CloseOrDestroy(gameObject());
    EventManager::Game::ResumeTimeScale.RaiseIfHeard();
}

void UI_Shop::Reflect(eng::FieldTable<UI_Shop>& f) {
    f.Add("closeBtn", &UI_Shop::closeBtn).Add("cashTransform", &UI_Shop::cashTransform);
}

void Shop_Container::Reflect(eng::FieldTable<Shop_Container>& f) {
    f.Add("selectBtn", &Shop_Container::selectBtn);
}

}  // namespace game
