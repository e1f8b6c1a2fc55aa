/*
 * Runs a shop button that trades a rewarded video for a fixed amount of cash. Enabling writes the
 * amount on the label and hooks the button; a press records the button's position and asks the ads
 * facade for the video. The reward callback then raises the cash event with that position as the
 * start and the shop's counter as the target, and reports the same amount to analytics.
 */
#include "game/rewards/CashRewarded.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/sdk/GameAnalyticsSdk.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "game/framework/EventManager.h"
#include "game/rewards/UI_Shop.h"
#include "game/services/ZelkCoreWrapper.h"

namespace game {

void CashRewarded::OnEnable() {
    if (eng::Text* t = cashText.Get()) t->SetText(std::to_string(cashAmount) + " Cash");
    if (eng::Button* b = btn.Get()) b->onClick.AddListener(this, &CashRewarded::OnClickBtn);
}

// Mirrors OnEnable, so that hiding and showing the button again does not leave two listeners and
// ask for two videos on one press.
void CashRewarded::OnDisable() {
    if (eng::Button* b = btn.Get()) b->onClick.RemoveListener(this, &CashRewarded::OnClickBtn);
}

CanvasType CashRewarded::GetCanvasType() {
    // When no shop answers the event, the counter is null and the result falls through to Overlay.
    eng::Transform* counter = UI_Shop::GetTransform.Raise().value_or(nullptr);
    eng::Canvas* canvas = counter ? counter->gameObject().GetComponentInParent<eng::Canvas>(true) : nullptr;
    if (canvas && canvas->rootCanvas().renderMode == eng::RenderMode::ScreenSpaceCamera)
        return CanvasType::ScreenSpace;
    return CanvasType::Overlay;
}

void CashRewarded::OnClickBtn() {
    EventManager::Sounds::PlaySoundOneShotEnum.RaiseIfHeard(SoundEffect::GemsButtonClick, 1.f);
    // Stored now because OnReward runs only after the video, when the button may have moved.
    if (eng::Button* b = btn.Get()) btnPos = b->transform().position();
    ZelkCoreWrapper* ads = ZelkCoreWrapper::Instance();
    if (!ads) {
        eng::Log::Warning("CashRewarded: no ads facade; the video is not shown");
        return;
    }
    // The callback holds a Ref instead of a raw pointer, so it can tell that the button was
    // destroyed while the video played.
    eng::Ref<CashRewarded> self(this);
    // The video's close resumes game time; the shop is still up, so it stops it again.
    ads->ShowRewardedVideo(
        [self] {
            if (CashRewarded* button = self.Get()) button->OnReward();
        },
        [] { EventManager::Game::PauseTimeScale.RaiseIfHeard(); }, "ShopCash");
}

void CashRewarded::OnReward() {
    // The counter is looked up again at payment time, not kept from the press, so it reflects the
    // shop as it is after the video.
    eng::Transform* counter = UI_Shop::GetTransform.Raise().value_or(nullptr);
    EventManager::Economy::AddCash.RaiseIfHeard(cashAmount, btnPos, counter, GetCanvasType());
    eng::sdk::GameAnalyticsSdk::AddResourceEvent(eng::sdk::ResourceFlowType::Source, "Coin",
                                                 static_cast<float>(cashAmount), "InApps", "Shop_rAdCoin");
}

void CashRewarded::Reflect(eng::FieldTable<CashRewarded>& f) {
    f.Add("cashText", &CashRewarded::cashText)
        .Add("cashAmount", &CashRewarded::cashAmount)
        .Add("btn", &CashRewarded::btn);
}

}  // namespace game
