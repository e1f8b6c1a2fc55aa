#include "game/powerups/UI_FridgeRestocking.h"

#include "engine/core/Reflection.h"
#include "engine/time/tween/TransformTweens.h"
#include "engine/time/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/framework/EventManager.h"
#include "game/powerups/FridgeRestoking.h"
#include "game/powerups/PowerupSupport.h"

namespace game {

namespace {
constexpr float kGrow = 0.25f;
constexpr float kHintShrinkDelay = 1.5f;

void Show(const eng::Ref<eng::SceneObject>& o, bool on) {
    if (eng::SceneObject* s = o.Get()) s->SetActive(on);
}
}  // namespace

int UI_FridgeRestocking::StarsFor(float fill) {
    return static_cast<int>(fill * 3.f);
}

void UI_FridgeRestocking::OnEnable() {
    if (std::optional<int> total = FridgeRestoking::GetTotalItems.Raise())
        totalItems = static_cast<float>(*total);
    if (_wired) return;
    _wired = true;
    if (eng::Button* b = stopBtn.Get()) b->onClick.AddListener(this, &UI_FridgeRestocking::OnClickStop);
    if (eng::Button* b = closeShelf.Get()) b->onClick.AddListener(this, &UI_FridgeRestocking::CloseShelf);
    if (eng::Button* b = playAgain.Get()) b->onClick.AddListener(this, &UI_FridgeRestocking::OnClickReplay);
    if (eng::Button* b = closeGame.Get()) b->onClick.AddListener(this, &UI_FridgeRestocking::OnClickExit);
    HookGame(true);
}

void UI_FridgeRestocking::OnDisable() {
    if (!_wired) return;
    _wired = false;
    for (eng::Button* b : {stopBtn.Get(), closeShelf.Get(), playAgain.Get(), closeGame.Get()})
        if (b) b->onClick.RemoveListeners(this);
    HookGame(false);
}

void UI_FridgeRestocking::HookGame(bool attach) {
    eng::Hook(attach, FridgeRestoking::OnBasketOpen, this, &UI_FridgeRestocking::OnBasketOpen);
    eng::Hook(attach, FridgeRestoking::OnBasketClose, this, &UI_FridgeRestocking::OnBasketClose);
    eng::Hook(attach, FridgeRestoking::OnItemAdd, this, &UI_FridgeRestocking::OnItemAdd);
}

void UI_FridgeRestocking::OnBasketOpen() {
    if (eng::Button* b = closeShelf.Get()) b->gameObject().SetActive(true);
    if (isTutorial) Show(holdText, true);
}

void UI_FridgeRestocking::OnBasketClose() {
    if (eng::Button* b = closeShelf.Get()) b->gameObject().SetActive(false);
}

void UI_FridgeRestocking::OnItemAdd() {
    if (isTutorial) {
        isTutorial = false;
        if (eng::SceneObject* hint = holdText.Get())
            eng::DOScale(hint->transform(), 0.f, kGrow).SetDelay(kHintShrinkDelay);
    }
    filledItems += 1.f;
    if (eng::Image* bar = fillbar.Get()) bar->SetFillAmount(Fill());
    if (filledItems != totalItems || fillComplete) return;
    fillComplete = true;
    eng::SceneObject* star = fillStar.Get();
    if (!star) {
        ShowResults();
        return;
    }
    star->SetActive(true);
    star->transform().SetLocalScale(eng::Vector3{0.f});
    eng::Ref<UI_FridgeRestocking> self = this;
    eng::DOScale(star->transform(), 1.f, kGrow).OnComplete([self] {
        if (!self) return;
        eng::Tween::DelayedCall(
            ResultsAfterStar,
            [self] {
                if (self) self->ShowResults();
            },
            true)
            .SetTarget(*self);
    });
}

void UI_FridgeRestocking::CloseShelf() {
    FridgeRestoking::OnBasketClose.Raise();
}

void UI_FridgeRestocking::OnClickStop() {
    FridgeRestoking::OnBasketClose.Raise();
    ShowResults();
}

void UI_FridgeRestocking::ShowResults() {
    FridgeRestoking::OnBasketClose.Raise();
    EventManager::Sounds::PlaySoundOneShotEnum.RaiseIfHeard(SoundEffect::Success3, 1.f);
    Show(resultsParent, true);
    const int shown = StarsFor(Fill());
    for (size_t i = 0; i < stars.size(); ++i)
        Show(stars[i], static_cast<int>(i) < shown);
}

void UI_FridgeRestocking::ClosePanel() {
    // Exit and replay both leave through here; a second press in the same frame pays nothing more.
    if (_closed) return;
    _closed = true;
    ClosePaidPanel(gameObject(), PlayCoins, "FridgeRestocking");
}

void UI_FridgeRestocking::OnClickReplay() {
    if (_closed) return;
    EventManager::Powerups::OnPowerupStart.Raise(PowerupType::FridgeRestoking);
    ClosePanel();
}

void UI_FridgeRestocking::OnClickExit() {
    if (_closed) return;
    FridgeRestoking::StopGame.Raise();
    ClosePanel();
}

void UI_FridgeRestocking::Reflect(eng::FieldTable<UI_FridgeRestocking>& f) {
    f.Add("stopBtn", &UI_FridgeRestocking::stopBtn)
        .Add("closeShelf", &UI_FridgeRestocking::closeShelf)
        .Add("playAgain", &UI_FridgeRestocking::playAgain)
        .Add("closeGame", &UI_FridgeRestocking::closeGame)
        .Add("fillbar", &UI_FridgeRestocking::fillbar)
        .Add("fillStar", &UI_FridgeRestocking::fillStar)
        .Add("holdText", &UI_FridgeRestocking::holdText)
        .Add("resultsParent", &UI_FridgeRestocking::resultsParent)
        .Add("stars", &UI_FridgeRestocking::stars);
}

}  // namespace game
