#include "game/powerups/UI_TableTennis.h"

#include <algorithm>

#include "engine/core/Reflection.h"
#include "engine/time/tween/Ease.h"
#include "engine/time/tween/TransformTweens.h"
#include "engine/time/tween/Tween.h"
#include "engine/ui/Button.h"
#include "game/framework/EventManager.h"
#include "game/powerups/PowerupSupport.h"
#include "game/powerups/TableTennis.h"
#include "game/progression/AudioClipField.h"
#include "game/services/ZelkCoreWrapper.h"

namespace game {

namespace {
constexpr float kStarGrow = 0.25f;
constexpr float kShakeSeconds = 1.f;
}  // namespace

int UI_TableTennis::StarsFor(float achieved, float max) {
    return max > 0.f ? static_cast<int>(achieved / max * 3.f) : 0;
}

void UI_TableTennis::OnEnable() {
    if (ZelkCoreWrapper* ads = ZelkCoreWrapper::Instance()) ads->HideBannerAd();
    if (_wired) return;
    _wired = true;
    if (eng::Button* b = stopBtn.Get()) b->onClick.AddListener(this, &UI_TableTennis::OnClickStop);
    if (eng::Button* b = playAgain.Get()) b->onClick.AddListener(this, &UI_TableTennis::OnClickReplay);
    if (eng::Button* b = closeGame.Get()) b->onClick.AddListener(this, &UI_TableTennis::OnClickExit);
    HookGame(true);
}

void UI_TableTennis::OnDisable() {
    if (ZelkCoreWrapper* ads = ZelkCoreWrapper::Instance()) ads->UnHideBannerAd();
    if (!_wired) return;
    _wired = false;
    for (eng::Button* b : {stopBtn.Get(), playAgain.Get(), closeGame.Get()})
        if (b) b->onClick.RemoveListeners(this);
    HookGame(false);
}

void UI_TableTennis::HookGame(bool attach) {
    eng::Hook(attach, TableTennis::OnPointGain, this, &UI_TableTennis::AddPoint);
    eng::Hook(attach, TableTennis::OnPointLost, this, &UI_TableTennis::SubtractPoint);
}

void UI_TableTennis::AddPoint() {
    EventManager::Sounds::PlaySoundOneShotEnum.RaiseIfHeard(SoundEffect::Perfect, 1.f);
    achievedScore += 1.f;
    UpdateStats();
}

void UI_TableTennis::UpdateStats() {
    const int lit = static_cast<int>(std::min(achievedScore, maxScore));
    const int count = static_cast<int>(maxScore);
    for (int i = 0; i < count && i < static_cast<int>(scoreStars.size()); ++i) {
        eng::SceneObject* star = scoreStars[i].Get();
        if (!star) continue;
        if (i >= lit) {
            star->SetActive(false);
        } else if (!star->activeSelf()) {
            star->SetActive(true);
            star->transform().SetLocalScale(eng::Vector3{0.f});
            eng::DOScale(star->transform(), 1.f, kStarGrow);
        }
    }
    if (achievedScore != maxScore) return;
    if (eng::Button* b = stopBtn.Get()) b->SetInteractable(false);
    eng::Ref<UI_TableTennis> self = this;
    eng::Tween::DelayedCall(ResultsAfterFullMatch, [self] {
        if (self) self->ShowResults();
    }).SetTarget(*this);
}

void UI_TableTennis::SubtractPoint() {
    EventManager::Sounds::PlaySoundOneShotClip.RaiseIfHeard(missSound, 1.f);
    eng::Transform* row = starsParent.Get();
    if (!row) return;
    // A shake still running ends where it began, so shakes never drift the row.
    eng::Tween::Kill(*row, true);
    eng::DOShakePosition(*row, kShakeSeconds, eng::Vector3{-20.f, 40.f, 0.f}, 10, 20.f, true)
        .SetEase(eng::Ease::InQuad);
}

void UI_TableTennis::OnClickStop() {
    TableTennis::OnClickStop.RaiseIfHeard();
    ShowResults();
}

void UI_TableTennis::ShowResults() {
    EventManager::Sounds::PlaySoundOneShotEnum.RaiseIfHeard(SoundEffect::Success3, 1.f);
    if (eng::SceneObject* r = resultsParent.Get()) r->SetActive(true);
    const int shown = StarsFor(achievedScore, maxScore);
    for (size_t i = 0; i < stars.size(); ++i)
        if (eng::SceneObject* s = stars[i].Get()) s->SetActive(static_cast<int>(i) < shown);
}

void UI_TableTennis::ClosePanel() {
    // Exit and replay both leave through here; a second press in the same frame pays nothing more.
    if (_closed) return;
    _closed = true;
    ClosePaidPanel(gameObject(), PlayCoins, "TableTennis");
}

void UI_TableTennis::OnClickExit() {
    if (_closed) return;
    ClosePanel();
    TableTennis::OnClickClose.RaiseIfHeard();
}

void UI_TableTennis::OnClickReplay() {
    if (_closed) return;
    EventManager::Powerups::OnPowerupStart.Raise(PowerupType::TableTennis);
    ClosePanel();
}

void UI_TableTennis::Reflect(eng::FieldTable<UI_TableTennis>& f) {
    f.Add("stopBtn", &UI_TableTennis::stopBtn)
        .Add("starsParent", &UI_TableTennis::starsParent)
        .Add("scoreStars", &UI_TableTennis::scoreStars)
        .Add("missSound", &UI_TableTennis::missSound)
        .Add("resultsParent", &UI_TableTennis::resultsParent)
        .Add("stars", &UI_TableTennis::stars)
        .Add("playAgain", &UI_TableTennis::playAgain)
        .Add("closeGame", &UI_TableTennis::closeGame)
        .Add("maxScore", &UI_TableTennis::maxScore, 5.f);
}

}  // namespace game
