/*
 * Runs a round of darts on the panel, from the first throw to the payout. Init opens the throwing
 * view with cleared counters, each accepted press raises OnThrowDart, and the last dart schedules
 * ShowResult. From the results the player either plays on, which pays and calls Init again, or
 * stops, which pays and leaves; stopping during the throws leaves without pay. _leaving is set
 * once on the way out and makes the later button handlers and the pending results do nothing.
 */
#include "game/powerups/UI_Dartboard.h"

#include <string>

#include "engine/core/Format.h"
#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"
#include "engine/time/tween/TransformTweens.h"
#include "engine/time/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/framework/EventManager.h"
#include "game/framework/ParticlesManager.h"
#include "game/framework/UIPanel.h"
#include "game/framework/UserPrefs.h"
#include "game/powerups/DartAccuracy.h"
#include "game/powerups/InteractableDartboard.h"
#include "game/powerups/Score.h"
#include "game/services/ZelkCoreSDK.h"

namespace game {

namespace {
// Fields the template leaves unset are skipped, so callers need no null checks of their own.
void SetText(const eng::Ref<eng::Text>& text, const std::string& value) {
    if (eng::Text* t = text.Get()) t->SetText(value);
}
void SetShown(const eng::Ref<eng::SceneObject>& object, bool on) {
    if (eng::SceneObject* o = object.Get()) o->SetActive(on);
}
}  // namespace

void UI_Dartboard::OnEnable() {
    if (eng::Button* b = _throwButton.Get()) b->onClick.AddListener(this, &UI_Dartboard::OnClick_ThrowDart);
    if (eng::Button* b = _stopGameplayButton.Get())
        b->onClick.AddListener(this, &UI_Dartboard::OnClick_StopGameplay);
    if (eng::Button* b = _playOnButton.Get()) b->onClick.AddListener(this, &UI_Dartboard::OnClick_PlayOn);
    if (eng::Button* b = _stopResultButton.Get())
        b->onClick.AddListener(this, &UI_Dartboard::OnClick_StopResult);
    if (eng::Button* b = _resumeButton.Get()) b->onClick.AddListener(this, &UI_Dartboard::OnClick_StopResult);
}

void UI_Dartboard::OnDisable() {
    // A panel built without its UIPanel still reports its close, as every opened panel does.
    if (!gameObject().GetComponent<UIPanel>()) EventManager::UI::OnUIClose.Raise();
    for (eng::Button* b : {_throwButton.Get(), _stopGameplayButton.Get(), _playOnButton.Get(),
                           _stopResultButton.Get(), _resumeButton.Get()})
        if (b) b->onClick.RemoveAllListeners();
}

// Starts a round, both the first and each one played on. The throw button is enabled again here
// because the last dart of the previous round disabled it. The accuracy bar is not started from
// here; that takes a call to StartAccuracyAnim.
void UI_Dartboard::Init() {
    SetShown(_gameplay, true);
    SetShown(_result, false);
    _thrownDarts = 0;
    _perfectDarts = 0;
    SetText(_dartCount, eng::Format("{0}/{1}", _thrownDarts, _totalDarts));
    if (Score* s = _score.Get()) s->Init();
    if (eng::Button* b = _throwButton.Get()) b->SetInteractable(true);
}

void UI_Dartboard::StartAccuracyAnim() {
    if (DartAccuracy* a = _accuracy.Get()) a->StartAnimation();
}

void UI_Dartboard::UpdateScore(int score) {
    if (Score* s = _score.Get()) s->AddScore(score);
}

// Without a score object the total is 0, so the results show +0 and the payout amount is 0.
int UI_Dartboard::total() const {
    const Score* s = _score.Get();
    return s ? s->GetScore() : 0;
}

void UI_Dartboard::OnClick_ThrowDart() {
    // Only a throw the board takes counts: one pressed while a dart is on its way is no dart.
    if (!InteractableDartboard::canThrowDart || _thrownDarts >= _totalDarts) return;
    // The bar is stopped before the listeners run, so they find it at rest. The dart is counted
    // after them, so during the event _thrownDarts still holds the number of earlier throws.
    if (DartAccuracy* a = _accuracy.Get()) a->StopAnimation();
    OnThrowDart.Invoke();
    ++_thrownDarts;
    SetText(_dartCount, eng::Format("{0}/{1}", _thrownDarts, _totalDarts));
    // With five darts, the first four end here; the fifth brings the text to 5/5 and goes on to
    // the results.
    if (_thrownDarts < _totalDarts) return;
    if (eng::Button* b = _throwButton.Get()) b->SetInteractable(false);
    eng::Ref<UI_Dartboard> self = this;
    eng::Tween::DelayedCall(kResultsDelay, [self] {
        // The stop button still works during the 1.75 s wait, so the panel may be leaving or gone
        // by now; in either case no results are shown.
        if (UI_Dartboard* ui = self.Get(); ui && !ui->_leaving) ui->ShowResult();
    }).SetTarget(*this);
}

void UI_Dartboard::ShowResult() {
    SetShown(_gameplay, false);
    EventManager::Sounds::PlaySoundOneShotEnum.RaiseIfHeard(SoundEffect::Success3, 1.f);
    const int sum = total();
    int best = UserPrefs::GetValue(BestScoreKey, 0);
    // An equal total is no new best and writes nothing to the preferences.
    if (best < sum) {
        best = sum;
        UserPrefs::SetValue(BestScoreKey, best);
    }
    // Whole coins only: a total of 130 shows +6 and one of 19 shows +0. Pay divides in the same
    // way, so the amount shown and the amount paid agree.
    SetText(_cashText, eng::Format("+{0}", sum / kScorePerCoin));
    SetText(_scoreText, std::to_string(sum));
    SetText(_perfectDartsText, std::to_string(_perfectDarts));
    SetText(_bestScoreText, std::to_string(best));
    SetShown(_result, true);
}

// Works out the amount afresh from the current total, adds it to the player's cash and logs the
// same figure as a resource event. It keeps no record of having paid, so the callers have to see
// to it that a round is paid once.
void UI_Dartboard::Pay() {
    const int amount = total() / kScorePerCoin;
    // The optional is empty when nothing answers the request; the cash event then gets a null
    // target.
    std::optional<eng::Transform*> target = EventManager::UI::GetCashTransform.Raise();
    EventManager::Economy::AddCash.RaiseIfHeard(amount, eng::Vector3{0.f}, target ? *target : nullptr,
                                                CanvasType::Overlay);
    ResourceEventParameters event;
    event.isSource = true;
    event.currency = "Coin";
    event.amount = amount;
    event.itemType = "Gameplay";
    event.itemName = "DartBoard";
    ZelkCoreSDK::LogResourceEvent(event);
}

void UI_Dartboard::Leave() {
    // Set before the listeners run, so a button handler reached from one of them returns at once
    // instead of paying or leaving a second time.
    _leaving = true;
    OnStopMinigame.Invoke();
    UIPanel::CloseOrDestroy(gameObject());
}

void UI_Dartboard::OnClick_StopGameplay() {
    if (_leaving) return;
    Leave();
}

void UI_Dartboard::OnClick_StopResult() {
    if (_leaving) return;
    // The payment comes first because Leave may close or destroy the panel's object.
    Pay();
    Leave();
}

void UI_Dartboard::OnClick_PlayOn() {
    if (_leaving) return;
    // Paying has to come before Init, which also calls Init on the score object that the amount is
    // read from.
    Pay();
    ZelkCoreSDK::LogDesignEvent("Gameplay:Minigame:Dartboard:PlayAgain");
    Init();
}

void UI_Dartboard::DisplayPerfectLabel() {
    // Counted before the label is looked up, so the results include the dart even when the
    // template has no label.
    ++_perfectDarts;
    if (ParticlesManager* particles = ParticlesManager::Instance())
        particles->Play(ParticleType::ConfettiCircle);
    eng::Transform* label = _perfectLabel.Get();
    if (!label) return;
    eng::Ref<eng::Transform> shown = label;
    // Ends the animation of an earlier perfect dart, whose closing callback would otherwise hide
    // the label in the middle of this one.
    eng::Tween::Kill(*label);
    label->SetLocalScale(eng::Vector3{0.5f});
    eng::SequenceHandle s = eng::Tween::Sequence();
    // The label appears at half size, overshoots to 1.2 in 0.5 s, settles at 1 in 0.3 s and is
    // then hidden, 0.8 s in all.
    s.AppendCallback([shown] {
         EventManager::Sounds::PlaySoundOneShotEnum.RaiseIfHeard(SoundEffect::Perfect, 1.f);
         if (eng::Transform* t = shown.Get()) t->gameObject().SetActive(true);
     })
        .Append(eng::DOScale(*label, 1.2f, 0.5f))
        .Append(eng::DOScale(*label, 1.f, 0.3f))
        .AppendCallback([shown] {
            if (eng::Transform* t = shown.Get()) t->gameObject().SetActive(false);
        });
    s.SetTarget(*label);
}

void UI_Dartboard::Reflect(eng::FieldTable<UI_Dartboard>& f) {
    // The thrown and perfect counters are not registered, as Init zeroes them for each round. The
    // 5 given with _totalDarts repeats the header's initial value.
    f.Add("_gameplay", &UI_Dartboard::_gameplay)
        .Add("_result", &UI_Dartboard::_result)
        .Add("_score", &UI_Dartboard::_score)
        .Add("_accuracy", &UI_Dartboard::_accuracy)
        .Add("_dartCount", &UI_Dartboard::_dartCount)
        .Add("_stopGameplayButton", &UI_Dartboard::_stopGameplayButton)
        .Add("_throwButton", &UI_Dartboard::_throwButton)
        .Add("_playOnButton", &UI_Dartboard::_playOnButton)
        .Add("_stopResultButton", &UI_Dartboard::_stopResultButton)
        .Add("_resumeButton", &UI_Dartboard::_resumeButton)
        .Add("_perfectLabel", &UI_Dartboard::_perfectLabel)
        .Add("_scoreText", &UI_Dartboard::_scoreText)
        .Add("_cashText", &UI_Dartboard::_cashText)
        .Add("_perfectDartsText", &UI_Dartboard::_perfectDartsText)
        .Add("_bestScoreText", &UI_Dartboard::_bestScoreText)
        .Add("_totalDarts", &UI_Dartboard::_totalDarts, 5);
}

}  // namespace game
