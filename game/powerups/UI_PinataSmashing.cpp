#include "game/powerups/UI_PinataSmashing.h"

#include "engine/core/Random.h"
#include "engine/core/Reflection.h"
#include "engine/time/tween/TransformTweens.h"
#include "engine/ui/Image.h"
#include "game/powerups/PinataMiniGame.h"

namespace game {

namespace {
constexpr float kGiftDelay = 2.f;
constexpr float kGiftGrow = 0.5f;
}  // namespace

void UI_PinataSmashing::OnHitPinata(std::string label) {
    CountPoint(label);
}

void UI_PinataSmashing::RaiseHitClicked() {
    PinataMiniGame::OnHitClicked.RaiseIfHeard();
}

void UI_PinataSmashing::RaiseStop() {
    PinataMiniGame::OnClickStop.RaiseIfHeard();
}

void UI_PinataSmashing::RaiseClose() {
    PinataMiniGame::OnClickClose.RaiseIfHeard();
}

void UI_PinataSmashing::HookGame(bool attach) {
    eng::Hook(attach, PinataMiniGame::OnHitPinata, this, &UI_PinataSmashing::OnHitPinata);
}

void UI_PinataSmashing::OnResultsShown() {
    eng::Image* gift = giftImage.Get();
    if (achievedScore != maxScore || !gift) return;
    if (!rewards.empty())
        gift->SetSpriteName(
            rewards[static_cast<size_t>(eng::Random::Range(0, static_cast<int>(rewards.size())))]);
    gift->gameObject().SetActive(true);
    eng::Transform& t = gift->transform();
    t.SetLocalScale(eng::Vector3{0.f});
    eng::DOScale(t, 1.f, kGiftGrow).SetDelay(kGiftDelay);
}

void UI_PinataSmashing::Reflect(eng::FieldTable<UI_PinataSmashing>& f) {
    f.Add("giftImage", &UI_PinataSmashing::giftImage).Add("rewards", &UI_PinataSmashing::rewards);
}

}  // namespace game
