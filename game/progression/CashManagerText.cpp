/*
 * Keeps an on-screen number in step with the player's cash and turns a button click into a request
 * for the shop panel. Enabling draws the saved total first, then subscribes to the cash event and
 * the button; disabling undoes both subscriptions. Later amounts arrive through the event, already
 * totalled, and are drawn as given.
 */
#include "game/progression/CashManagerText.h"

#include <string>

#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"
#include "engine/time/tween/TransformTweens.h"
#include "engine/time/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/framework/EventManager.h"
#include "game/framework/GameManager.h"
#include "game/framework/PopUpManager.h"
#include "game/framework/UIManager.h"
#include "game/framework/UserPrefs.h"

namespace game {

namespace {
constexpr float kPulseScale = 1.1f;
constexpr float kPulseHalfSeconds = 0.15f;
}  // namespace

void CashText::OnEnable() {
    Show(UserPrefs::totalCash());
    EventManager::UI::UpdateCashText.Attach(this, &CashText::UpdateText);
    // The button is optional, so both hooks test it; OnDisable must remove the same pair, or
    // re-enabling would add a second listener.
    if (eng::Button* btn = cashBtn.Get()) btn->onClick.AddListener(this, &CashText::OpenShopUI);
}

void CashText::OnDisable() {
    EventManager::UI::UpdateCashText.Detach(this, &CashText::UpdateText);
    if (eng::Button* btn = cashBtn.Get()) btn->onClick.RemoveListener(this, &CashText::OpenShopUI);
}

void CashText::UpdateText(int amount) {
    Show(amount);
    eng::Transform* t = container.Get();
    if (!t) return;
    _pulse.Kill();
    // A pulse killed midway leaves the container partly enlarged, say at 1.06, so the scale
    // returns to 1 before the next one starts.
    t->SetLocalScale(eng::Vector3{1.f});
    // Unscaled: the counter still reacts while a panel pauses the game.
    _pulse = eng::Tween::Sequence();
    _pulse.Append(eng::DOScale(*t, kPulseScale, kPulseHalfSeconds))
        .Append(eng::DOScale(*t, 1.f, kPulseHalfSeconds))
        .SetUpdate(true)
        .SetTarget(*t);
}

void CashText::OpenShopUI() {
    if (UIManager::IsUIOpen() || GameManager::isDayCompleted || PopUpManager::PopUpDisabled()) return;
    EventManager::Sounds::PlaySoundOneShotEnum.RaiseIfHeard(SoundEffect::Click, 1.f);
    EventManager::UI::OpenPanel.Raise(UIPanels::UI_Shop, CanvasType::Overlay);
}

void CashText::Show(int amount) {
    if (eng::Text* text = cashText.Get()) text->SetText(std::to_string(amount));
}

void CashText::Reflect(eng::FieldTable<CashText>& f) {
    f.Add("container", &CashText::container)
        .Add("cashText", &CashText::cashText)
        .Add("cashBtn", &CashText::cashBtn);
}

}  // namespace game
