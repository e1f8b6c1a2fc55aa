/*
 * Shows the course of a bowling game and closes it with star results. Each OnShotEnd event reaches
 * UpdateStats, which adds the pins to the panel's own running score and then either moves the bar
 * or, past the last frame, schedules the results. Stop leads to the same results early. Replay and
 * exit both leave through ClosePanel, where _closed keeps the payment to one. The delayed steps
 * hold a Ref and test it when they run, since the object may be gone by then.
 */
#include "game/powerups/UI_BowlingArena.h"

#include <algorithm>

#include "engine/core/Format.h"
#include "engine/core/Reflection.h"
#include "engine/time/tween/TransformTweens.h"
#include "engine/time/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ParticleImage.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"
#include "game/framework/EventManager.h"
#include "game/powerups/BowlingArena.h"
#include "game/powerups/PowerupSupport.h"

namespace game::bowling {

namespace {
constexpr float kPop = 0.25f;
constexpr float kCaptionHold = 0.5f;
constexpr float kBarDelay = 1.f;

// Unfolds the text vertically and folds it away again: 0.25 s to open, 0.5 s held, 0.25 s to
// close, so about one second in all. Only the y scale is animated; x and z keep the values read at
// the start.
void PopCaption(eng::Text* text) {
    if (!text) return;
    eng::Transform& t = text->transform();
    // A pop still running from the previous shot would pull on the same scale, so it is ended
    // first.
    eng::Tween::Kill(t);
    const eng::Vector3 s = t.localScale();
    t.SetLocalScale({s.x, 0.f, s.z});
    eng::DOScale(t, eng::Vector3{s.x, 1.f, s.z}, kPop).OnComplete([ref = eng::Ref<eng::Transform>(&t), s] {
        if (eng::Transform* tt = ref.Get())
            eng::DOScale(*tt, eng::Vector3{s.x, 0.f, s.z}, kPop).SetDelay(kCaptionHold);
    });
}

void SetText(const eng::Ref<eng::Text>& t, const std::string& s) {
    if (eng::Text* text = t.Get()) text->SetText(s);
}
}  // namespace

int UI_BowlingArena::StarsFor(float achieved, float max, int starCount) {
    // The cast drops the fraction: 34 of 50 gives 2.04 and so 2 stars, while 33 gives 1.98 and so
    // 1. A max of zero or less yields no stars instead of a division by zero, and the clamp covers
    // scores above max.
    const int n = max > 0.f ? static_cast<int>(achieved / max * 3.f) : 0;
    return std::clamp(n, 0, starCount);
}

void UI_BowlingArena::Awake() {
    SetText(shotsCount, eng::Format("{}/{}", shotsPerRound, shotsPerRound));
}

void UI_BowlingArena::OnEnable() {
    // _wired pairs each hooking with one unhooking, so a repeated enable cannot register the same
    // handlers twice.
    if (_wired) return;
    _wired = true;
    if (eng::Button* b = stopBtn.Get()) b->onClick.AddListener(this, &UI_BowlingArena::OnClickStop);
    if (eng::Button* b = playAgain.Get()) b->onClick.AddListener(this, &UI_BowlingArena::OnClickReplay);
    if (eng::Button* b = closeGame.Get()) b->onClick.AddListener(this, &UI_BowlingArena::OnClickExit);
    HookGame(true);
}

void UI_BowlingArena::OnDisable() {
    if (!_wired) return;
    _wired = false;
    for (eng::Button* b : {stopBtn.Get(), playAgain.Get(), closeGame.Get()})
        if (b) b->onClick.RemoveListeners(this);
    HookGame(false);
}

void UI_BowlingArena::HookGame(bool attach) {
    eng::Hook(attach, BowlingArena::OnShotEnd, this, &UI_BowlingArena::UpdateStats);
    // Once the guidelines have been dismissed this condition stays false, so enabling the panel
    // again does not listen for the ball roll a second time.
    eng::Hook(attach && _guidelinesShown, BowlingArena::OnBallRoll, this,
              &UI_BowlingArena::DisableGuidelines);
}

void UI_BowlingArena::UpdateStats(int score, int remainingShots, int round) {
    achievedScore += static_cast<float>(score);
    SetText(hitCount, eng::Format("{}", score));
    PopCaption(hitTxt.Get());
    PopCaption(hitCount.Get());
    SetText(shotsCount, eng::Format("{}/{}", remainingShots, shotsPerRound));
    // Three outcomes: pins within the frames celebrate and move the bar, a round past the last
    // frame ends the game, and a shot without pins before that goes no further than the captions
    // and the shots left.
    if (score >= 1 && round <= BowlingArena::Frames) {
        SetText(roundTxt, eng::Format("{}", round));
        if (eng::ParticleImage* p = pinsParticle.Get()) p->Play();
        EventManager::Sounds::PlaySoundOneShotEnum.RaiseIfHeard(SoundEffect::BallScore, 1.f);
        if (eng::Image* bar = fillbar.Get()) {
            eng::Ref<eng::Image> ref = bar;
            // The target is fixed now, not when the delay ends, so two shots close together each
            // fill the bar to their own total: 20 pins of 50 give 0.4.
            const float to = achievedScore / maxScore;
            eng::Tween::DelayedCall(
                kBarDelay,
                [ref, to] {
                    if (eng::Image* b = ref.Get()) eng::DOFillAmount(*b, to, kPop);
                },
                false)
                .SetTarget(*this);
        }
    } else if (round > BowlingArena::Frames) {
        // The results are already on their way, so Stop is disabled to keep a press during the
        // wait from opening them as well.
        if (eng::Button* b = stopBtn.Get()) b->SetInteractable(false);
        // Whole pins add up exactly in a float of this size, so the equality test holds at a full
        // score.
        if (achievedScore == maxScore && !fillComplete) {
            fillComplete = true;
            if (eng::SceneObject* icon = fillIcon.Get()) {
                icon->SetActive(true);
                icon->transform().SetLocalScale(eng::Vector3{0.f});
                eng::DOScale(icon->transform(), 1.f, kPop);
            }
        }
        eng::Ref<UI_BowlingArena> self = this;
        eng::Tween::DelayedCall(
            ResultsAfterLastShot,
            [self] {
                if (self) self->ShowResults();
            },
            true)
            .SetTarget(*this);
    }
}

void UI_BowlingArena::DisableGuidelines() {
    if (eng::SceneObject* s = startTxt.Get()) s->SetActive(false);
    // The flag is what HookGame consults later; detaching alone would be undone by the next
    // enable.
    _guidelinesShown = false;
    BowlingArena::OnBallRoll.Detach(this, &UI_BowlingArena::DisableGuidelines);
}

void UI_BowlingArena::ShowResults() {
    EventManager::Sounds::PlaySoundOneShotEnum.RaiseIfHeard(SoundEffect::Success3, 1.f);
    if (eng::SceneObject* r = resultsParent.Get()) r->SetActive(true);
    // Stars with an index below the count are switched on and the rest off, so whatever state the
    // template left them in is overwritten.
    const int shown = StarsFor(achievedScore, maxScore, static_cast<int>(stars.size()));
    for (size_t i = 0; i < stars.size(); ++i)
        if (eng::SceneObject* s = stars[i].Get()) s->SetActive(static_cast<int>(i) < shown);
}

void UI_BowlingArena::OnClickStop() {
    // The results read achievedScore, which belongs to the panel and is not cleared here, so pins
    // counted before the stop still earn their stars.
    BowlingArena::OnClickReset.RaiseIfHeard();
    ShowResults();
}

void UI_BowlingArena::ClosePanel() {
    // Exit and replay both leave through here; a second press in the same frame pays nothing more.
    if (_closed) return;
    _closed = true;
    ClosePaidPanel(gameObject(), PlayCoins, "BowlingArena");
}

void UI_BowlingArena::OnClickReplay() {
    // Tested here as well as in ClosePanel, because the start event is raised first and a second
    // press would otherwise start another game.
    if (_closed) return;
    EventManager::Powerups::OnPowerupStart.Raise(PowerupType::BowlingArena);
    ClosePanel();
}

void UI_BowlingArena::OnClickExit() {
    if (_closed) return;
    ClosePanel();
    BowlingArena::OnClickClose.RaiseIfHeard();
}

void UI_BowlingArena::Reflect(eng::FieldTable<UI_BowlingArena>& f) {
    // The 50 given with maxScore repeats the header's initial value, so the two should change
    // together.
    f.Add("stopBtn", &UI_BowlingArena::stopBtn)
        .Add("playAgain", &UI_BowlingArena::playAgain)
        .Add("closeGame", &UI_BowlingArena::closeGame)
        .Add("roundTxt", &UI_BowlingArena::roundTxt)
        .Add("shotsCount", &UI_BowlingArena::shotsCount)
        .Add("hitTxt", &UI_BowlingArena::hitTxt)
        .Add("hitCount", &UI_BowlingArena::hitCount)
        .Add("pinsParticle", &UI_BowlingArena::pinsParticle)
        .Add("fillbar", &UI_BowlingArena::fillbar)
        .Add("fillIcon", &UI_BowlingArena::fillIcon)
        .Add("startTxt", &UI_BowlingArena::startTxt)
        .Add("resultsParent", &UI_BowlingArena::resultsParent)
        .Add("stars", &UI_BowlingArena::stars)
        .Add("maxScore", &UI_BowlingArena::maxScore, 50.f);
}

}  // namespace game::bowling
