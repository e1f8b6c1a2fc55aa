#include "game/powerups/UI_WhackAToy.h"

#include "engine/core/Format.h"
#include "engine/core/Reflection.h"
#include "engine/render/Camera.h"
#include "engine/time/tween/Ease.h"
#include "engine/time/tween/TransformTweens.h"
#include "engine/time/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/ParticleImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/framework/EventManager.h"
#include "game/framework/UIPanel.h"
#include "game/framework/UserPrefs.h"
#include "game/powerups/WhackAToyGame.h"
#include "game/powerups/WhackItem.h"
#include "game/services/ZelkCoreSDK.h"

namespace game {

namespace {
constexpr float kResultsDelay = 2.f;
constexpr int kCoinsPerPoint = 5;

void SetText(const eng::Ref<eng::Text>& text, const std::string& value) {
    if (eng::Text* t = text.Get()) t->SetText(value);
}
}  // namespace

void UI_WhackAToy::Results::ShowResults(int score, int bonus) {
    EventManager::Sounds::PlaySoundOneShotEnum.RaiseIfHeard(SoundEffect::Success3, 1.f);
    int best = UserPrefs::GetValue(HighscoreKey, 0);
    if (score > best) {
        UserPrefs::SetValue(HighscoreKey, score);
        if (eng::SceneObject* badge = highscore.Get()) badge->SetActive(true);
        best = score;
    }
    cashReward = bonus;
    SetText(cashTxt, eng::Format("+{0}", cashReward));
    if (eng::SceneObject* o = overlay.Get()) o->SetActive(true);
    SetText(scoreTxt, eng::Format("{0}", score));
    SetText(bestScoreTxt, eng::Format("{0}", best));
}

void UI_WhackAToy::Init(WhackAToyGame* game) {
    _game = game;
    cam = game ? game->camera : eng::Ref<eng::Camera>();
    UpdateStats();
    if (eng::Button* b = closeButton.Get()) b->onClick.AddListener(this, &UI_WhackAToy::ClosePanel);
    if (eng::Button* b = results.closeButton.Get()) b->onClick.AddListener(this, &UI_WhackAToy::ClosePanel);
    if (eng::Button* b = results.resumeButton.Get()) b->onClick.AddListener(this, &UI_WhackAToy::ClosePanel);
    if (eng::Button* b = results.replayButton.Get())
        b->onClick.AddListener(this, &UI_WhackAToy::OnClickReplay);
    WhackAToyGame::onItemWhack.Attach(this, &UI_WhackAToy::OnItemWhack);
    WhackAToyGame::statsUpdated.Attach(this, &UI_WhackAToy::UpdateStats);
    WhackAToyGame::onWhackMiss.Attach(this, &UI_WhackAToy::OnWhackMiss);
    _initialised = true;
}

void UI_WhackAToy::OnDisable() {
    if (!_initialised) return;
    _initialised = false;
    for (eng::Button* b : {closeButton.Get(), results.closeButton.Get(), results.resumeButton.Get(),
                           results.replayButton.Get()})
        if (b) b->onClick.RemoveListeners(this);
    WhackAToyGame::onItemWhack.Detach(this, &UI_WhackAToy::OnItemWhack);
    WhackAToyGame::statsUpdated.Detach(this, &UI_WhackAToy::UpdateStats);
    WhackAToyGame::onWhackMiss.Detach(this, &UI_WhackAToy::OnWhackMiss);
}

void UI_WhackAToy::UpdateStats() {
    WhackAToyGame* game = _game.Get();
    if (!game) return;
    SetText(scoreText, std::to_string(game->score));
    SetText(shotsText, eng::Format("{0}", game->shotRemaining));
    if (game->shotRemaining > 0 || _resultsDue) return;
    _resultsDue = true;
    eng::Ref<UI_WhackAToy> self = this;
    eng::Tween::DelayedCall(kResultsDelay, [self] {
        if (self) self->ShowResultsNow();
    }).SetTarget(*this);
}

void UI_WhackAToy::ShowResultsNow() {
    WhackAToyGame* game = _game.Get();
    if (!game || _resultsShown || _leaving) return;
    _resultsShown = true;
    results.ShowResults(game->score, game->score / kCoinsPerPoint);
}

void UI_WhackAToy::OnItemWhack(WhackItem* item) {
    eng::Camera* c = cam.Get();
    eng::ParticleImage* particle = scoreParticle.Get();
    if (!item || !c || !particle) return;
    const eng::Vector3 screen = c->WorldToScreenPoint(item->transform().position());
    particle->rectTransform().SetAnchoredPosition({screen.x, screen.y});
    particle->Play();
}

void UI_WhackAToy::OnWhackMiss() {
    eng::SceneObject* caption = missText.Get();
    if (!caption) return;
    eng::Transform& t = caption->transform();
    eng::Tween::Kill(t);
    caption->SetActive(true);
    t.SetLocalScale(eng::Vector3{0.5f});
    eng::Ref<eng::SceneObject> ref = caption;
    eng::SequenceHandle s = eng::Tween::Sequence();
    s.Append(eng::DOScale(t, 1.f, 0.75f).SetEase(eng::Ease::OutElastic))
        .Append(eng::DOScale(t, 0.f, 0.25f))
        .AppendCallback([ref] {
            if (ref) ref->SetActive(false);
        });
    s.SetTarget(t);
}

void UI_WhackAToy::Payout() {
    const int amount = results.cashReward;
    // Paid once: a second press of another leaving button finds nothing left.
    results.cashReward = 0;
    if (amount <= 0) return;
    ResourceEventParameters event;
    event.isSource = true;
    event.currency = "Coin";
    event.amount = amount;
    event.itemType = "Gameplay";
    event.itemName = "WhackAToy";
    ZelkCoreSDK::LogResourceEvent(event);
    std::optional<eng::Transform*> target = EventManager::UI::GetCashTransform.Raise();
    EventManager::Economy::AddCash.RaiseIfHeard(amount, eng::Vector3{0.f}, target ? *target : nullptr,
                                                CanvasType::Overlay);
}

void UI_WhackAToy::Leave() {
    // A panel built without its UIPanel still reports its close, as every opened panel does.
    if (!gameObject().GetComponent<UIPanel>()) EventManager::UI::OnUIClose.Raise();
    UIPanel::CloseOrDestroy(gameObject());
}

void UI_WhackAToy::ClosePanel() {
    if (_leaving) return;
    _leaving = true;
    Payout();
    eng::Ref<WhackAToyGame> game = _game;
    Leave();
    if (WhackAToyGame* g = game.Get()) g->StopGame();
}

void UI_WhackAToy::OnClickReplay() {
    if (_leaving) return;
    ZelkCoreSDK::LogDesignEvent("Gameplay:Interaction:WhackAToy:Replay:Click");
    RewardUser();
}

void UI_WhackAToy::RewardUser() {
    _leaving = true;
    Payout();
    eng::Ref<WhackAToyGame> game = _game;
    Leave();
    if (WhackAToyGame* g = game.Get()) g->Replay();
}

void UI_WhackAToy::Results::Reflect(eng::FieldTable<Results>& f) {
    f.Add("overlay", &Results::overlay)
        .Add("scoreTxt", &Results::scoreTxt)
        .Add("bestScoreTxt", &Results::bestScoreTxt)
        .Add("cashTxt", &Results::cashTxt)
        .Add("highscore", &Results::highscore)
        .Add("closeButton", &Results::closeButton)
        .Add("resumeButton", &Results::resumeButton)
        .Add("replayButton", &Results::replayButton);
}

void UI_WhackAToy::Reflect(eng::FieldTable<UI_WhackAToy>& f) {
    f.Add("scoreText", &UI_WhackAToy::scoreText)
        .Add("shotsText", &UI_WhackAToy::shotsText)
        .Add("closeButton", &UI_WhackAToy::closeButton)
        .Add("missText", &UI_WhackAToy::missText)
        .Add("scoreParticle", &UI_WhackAToy::scoreParticle)
        .Add("results", &UI_WhackAToy::results);
}

}  // namespace game
