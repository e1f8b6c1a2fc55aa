/*
 * Runs the shared flow of a mini-game panel, from the first press to the payout. CountPoint raises
 * the score at once and lets the bar catch up later; the stop button or a full bar then leads to
 * ShowResults, which turns the bar into stars. Exit and replay both end in ClosePanel, guarded by
 * `_closed`. Delayed steps hold a Ref to the panel and do nothing if it has gone.
 */
#include "game/powerups/TimingGamePanel.h"

#include "engine/core/Reflection.h"
#include "engine/time/tween/TransformTweens.h"
#include "engine/time/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ParticleImage.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"
#include "game/framework/EventManager.h"
#include "game/powerups/PowerupSupport.h"

namespace game {

namespace {
constexpr float kBarLag = 1.5f;
constexpr float kBarMove = 0.25f;
constexpr float kLabelGrow = 0.25f;
constexpr float kLabelHold = 1.5f;
constexpr float kStarGrow = 0.25f;
constexpr float kResultsAfterFullBar = 1.f;
}  // namespace

int TimingGamePanel::StarsFor(float fill) {
    // The cast drops the fraction: 0.5 gives 1.5 and so 1 star, 0.99 gives 2, and 3 need a full
    // bar.
    return static_cast<int>(fill * 3.f);
}

void TimingGamePanel::OnEnable() {
    // `_wired` pairs the two callbacks, so a repeated enable cannot add the listeners twice.
    if (_wired) return;
    _wired = true;
    if (eng::Button* b = stopBtn.Get()) b->onClick.AddListener(this, &TimingGamePanel::OnClickStop);
    if (eng::Button* b = hitButton.Get()) b->onClick.AddListener(this, &TimingGamePanel::Hit);
    if (eng::Button* b = playAgain.Get()) b->onClick.AddListener(this, &TimingGamePanel::OnClickReplay);
    if (eng::Button* b = closeGame.Get()) b->onClick.AddListener(this, &TimingGamePanel::OnClickExit);
    if (eng::Button* b = startBtn.Get()) b->onClick.AddListener(this, &TimingGamePanel::OnClickStart);
    HookGame(true);
}

void TimingGamePanel::OnDisable() {
    if (!_wired) return;
    _wired = false;
    for (eng::Button* b : {stopBtn.Get(), hitButton.Get(), playAgain.Get(), closeGame.Get(), startBtn.Get()})
        if (b) b->onClick.RemoveListeners(this);
    HookGame(false);
}

void TimingGamePanel::OnClickStart() {
    Hit();
}

void TimingGamePanel::Hit() {
    if (eng::Button* b = startBtn.Get()) b->gameObject().SetActive(false);
    RaiseHitClicked();
}

void TimingGamePanel::OnClickStop() {
    RaiseStop();
    ShowResults();
}

void TimingGamePanel::CountPoint(const std::string& label) {
    if (eng::ParticleImage* p = particles.Get()) p->Play();
    if (eng::Text* text = hitTxt.Get()) {
        text->SetText(label);
        eng::Transform& t = text->transform();
        // A label still showing from an earlier point is cut off, so its shrink cannot hide the
        // new text. The whole pop lasts 0.25 + 1.5 + 0.25 = 2 s.
        eng::Tween::Kill(t);
        eng::SequenceHandle s = eng::Tween::Sequence();
        s.Append(eng::DOScale(t, 1.f, kLabelGrow))
            .AppendInterval(kLabelHold)
            .Append(eng::DOScale(t, 0.f, kLabelGrow));
        s.SetTarget(t);
    }
    achievedScore += 1.f;
    eng::Ref<TimingGamePanel> self = this;
    eng::Tween::DelayedCall(kBarLag, [self] {
        if (!self) return;
        EventManager::Sounds::PlaySoundOneShotEnum.RaiseIfHeard(SoundEffect::BallScore, 1.f);
        self->FollowScore();
    }).SetTarget(*this);
}

void TimingGamePanel::FollowScore() {
    // The score is read now, not when the point was made, so the bar takes in points added during
    // the lag. A score of 4 out of 6 moves it to about 0.67.
    if (eng::Image* bar = fillbar.Get()) eng::DOFillAmount(*bar, achievedScore / maxScore, kBarMove);
    // With the fifth and sixth points half a second apart, both delayed calls find a score of 6;
    // `fillComplete` lets only the first go on.
    if (achievedScore != maxScore || fillComplete) return;
    fillComplete = true;
    eng::Ref<TimingGamePanel> self = this;
    eng::SceneObject* star = fillStar.Get();
    if (!star) {
        OnBarFull();
        return;
    }
    star->SetActive(true);
    star->transform().SetLocalScale(eng::Vector3{0.f});
    eng::DOScale(star->transform(), 1.f, kStarGrow).OnComplete([self] {
        if (self) self->OnBarFull();
    });
}

void TimingGamePanel::OnBarFull() {
    RaiseStop();
    // The locked stop button keeps a press during the wait from bringing the results up early.
    if (eng::Button* b = stopBtn.Get()) b->SetInteractable(false);
    if (eng::Button* b = hitButton.Get()) b->SetInteractable(false);
    eng::Ref<TimingGamePanel> self = this;
    eng::Tween::DelayedCall(kResultsAfterFullBar, [self] {
        if (self) self->ShowResults();
    }).SetTarget(*this);
}

void TimingGamePanel::ShowResults() {
    EventManager::Sounds::PlaySoundOneShotEnum.RaiseIfHeard(SoundEffect::Success3, 1.f);
    if (eng::SceneObject* r = resultsParent.Get()) r->SetActive(true);
    const eng::Image* bar = fillbar.Get();
    // Stars come from the displayed fill, so after an early stop a point still in its lag adds
    // nothing. After a full bar the wait outlasts the 0.25 s bar move, so the fill has reached 1.
    const int shown = StarsFor(bar ? bar->fillAmount() : 0.f);
    for (size_t i = 0; i < stars.size(); ++i)
        if (eng::SceneObject* s = stars[i].Get()) s->SetActive(static_cast<int>(i) < shown);
    _resultsShown = true;
    OnResultsShown();
}

void TimingGamePanel::ClosePanel() {
    // Exit and replay both leave through here; a second press in the same frame pays nothing more.
    if (_closed) return;
    _closed = true;
    ClosePaidPanel(gameObject(), PlayCoins, payoutItem());
}

void TimingGamePanel::OnClickExit() {
    // ClosePanel has its own guard, but without this one a second press would still raise the
    // close hook.
    if (_closed) return;
    ClosePanel();
    RaiseClose();
}

void TimingGamePanel::OnClickReplay() {
    // Checked before the raise, or a second press would ask for the powerup again.
    if (_closed) return;
    EventManager::Powerups::OnPowerupStart.Raise(replayType());
    ClosePanel();
}

void TimingGamePanel::Reflect(eng::FieldTable<TimingGamePanel>& f) {
    f.Add("startBtn", &TimingGamePanel::startBtn)
        .Add("hitButton", &TimingGamePanel::hitButton)
        .Add("stopBtn", &TimingGamePanel::stopBtn)
        .Add("hitTxt", &TimingGamePanel::hitTxt)
        .Add("fillbar", &TimingGamePanel::fillbar)
        .Add("fillStar", &TimingGamePanel::fillStar)
        .Add("particles", &TimingGamePanel::particles)
        .Add("resultsParent", &TimingGamePanel::resultsParent)
        .Add("stars", &TimingGamePanel::stars)
        .Add("playAgain", &TimingGamePanel::playAgain)
        .Add("closeGame", &TimingGamePanel::closeGame)
        .Add("maxScore", &TimingGamePanel::maxScore);
}

}  // namespace game
