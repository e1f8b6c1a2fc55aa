/*
 * Runs a round of the balloon shooting game: aiming, firing, scoring, results and payout. Init
 * must come first, as the look and crosshair updates wait for it. A shot casts a ray from the
 * centre of the view and pops the item it meets; the pop event comes back through OnItemPop as
 * points, bullets or the end of the round. A blast or the last bullet schedules one results
 * screen, and its reward is paid when the player closes or replays. `_leaving` makes later close
 * or replay presses and a pending results call do nothing.
 */
#include "game/powerups/UI_BalloonGame.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/core/Format.h"
#include "engine/core/Layers.h"
#include "engine/core/Reflection.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/time/Time.h"
#include "engine/time/tween/Ease.h"
#include "engine/time/tween/TransformTweens.h"
#include "engine/time/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/ParticleImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/framework/EventManager.h"
#include "game/framework/GameManager.h"
#include "game/framework/PlayerReferenceManager.h"
#include "game/framework/UIPanel.h"
#include "game/framework/UserPrefs.h"
#include "game/player/PlayerLook.h"
#include "game/powerups/BalloonMiniGame.h"
#include "game/powerups/PopItem.h"
#include "game/powerups/PowerupSupport.h"
#include "game/services/ZelkCoreSDK.h"

namespace game {

namespace {
constexpr float kTrailSeconds = 0.2f;
constexpr float kAimedScale = 1.f;
constexpr float kIdleScale = 1.3f;

void SetText(const eng::Ref<eng::Text>& text, const std::string& value) {
    if (eng::Text* t = text.Get()) t->SetText(value);
}

eng::Camera* MainCamera() {
    // The player's own camera wins; the engine's main camera serves when there is none.
    if (eng::Camera* cam = PowerupFrame::PlayerCamera()) return cam;
    return eng::Camera::main();
}

void Burst(const eng::Ref<eng::ParticleImage>& burst, PopItem& item) {
    eng::ParticleImage* particle = burst.Get();
    eng::Camera* cam = MainCamera();
    if (!particle || !cam) return;
    const eng::Vector3 screen = cam->WorldToScreenPoint(item.transform().position());
    particle->rectTransform().SetAnchoredPosition({screen.x, screen.y});
    particle->Play();
}
}  // namespace

void UI_BalloonGame::Results::ShowResults(int score) {
    EventManager::Sounds::PlaySoundOneShotEnum.RaiseIfHeard(SoundEffect::Success3, 1.f);
    int best = UserPrefs::GetValue(HighscoreKey, 0);
    // Only a strictly higher score counts as a record, so an equal one, or 0 on a first game,
    // leaves the badge alone. `best` is raised too, so the screen shows the new record.
    if (best < score) {
        UserPrefs::SetValue(HighscoreKey, score);
        if (eng::SceneObject* badge = highscore.Get()) badge->SetActive(true);
        best = score;
    }
    // Kept until Pay hands it over; nothing is paid here.
    cashReward = RewardFor(score);
    SetText(cashText, eng::Format("+{0}", cashReward));
    if (eng::SceneObject* o = overlay.Get()) o->SetActive(true);
    SetText(scoreTxt, eng::Format("{0}", score));
    SetText(bestScoreTxt, eng::Format("{0}", best));
}

std::optional<std::string> UI_BalloonGame::PromptFor(int bullets) {
    if (bullets <= 0) return std::string("Out Of Bullets");
    if (bullets <= 2) return eng::Format("Last {0} Shots", bullets);
    return std::nullopt;
}

void UI_BalloonGame::OnEnable() {
    HookButtons(true);
    BalloonMiniGame::onBalloonPop.Attach(this, &UI_BalloonGame::OnItemPop);
}

void UI_BalloonGame::OnDisable() {
    HookButtons(false);
    BalloonMiniGame::onBalloonPop.Detach(this, &UI_BalloonGame::OnItemPop);
    ZelkCoreSDK::LogDesignEvent("Gameplay:Interaction:BalloonShooter:End");
}

void UI_BalloonGame::HookButtons(bool attach) {
    const std::pair<eng::Button*, void (UI_BalloonGame::*)()> buttons[] = {
        {fireBtn.Get(), &UI_BalloonGame::OnClickFire},
        {closeBtn.Get(), &UI_BalloonGame::OnClickClose},
        {results.closeButton.Get(), &UI_BalloonGame::OnClickClose},
        {results.resumeBtn.Get(), &UI_BalloonGame::OnClickClose},
        {results.replayBtn.Get(), &UI_BalloonGame::OnClickReplay}};
    for (const auto& [button, handler] : buttons) {
        if (!button) continue;
        // Removing first on both paths means that attaching twice does not double the listeners.
        button->onClick.RemoveListeners(this);
        if (attach) button->onClick.AddListener(this, handler);
    }
}

void UI_BalloonGame::Init(BalloonMiniGame* game) {
    _game = game;
    TouchLookAround::Config c;
    GameManager* gm = GameManager::Instance();
    if (PlayerReferenceManager* refs = gm ? gm->PlayerReferenceManager.Get() : nullptr)
        c.yawTarget = &refs->transform();
    c.pitchTarget = PlayerLook::PitchTransform();
    c.pitchLimit = kPitchLimit;
    c.skipsFingersOverControls = true;
    look.Configure(c);
    // The first Configure names the targets, whose present angles are taken here. The yaw limits
    // are then built round that heading, so facing 90 allows 60 to 120.
    look.TakeAngles();
    // The view turns no further than 30 degrees either way from where the player faced the wheel.
    c.limitsYaw = true;
    c.yawLimit = {look.m_HorizontalRot - kYawLimit, look.m_HorizontalRot + kYawLimit};
    look.Configure(c);
    look.tutorialActive = false;
    bulletsCount = kBullets;
    SetText(bulletsTxt, eng::Format("{0}", bulletsCount));
    // Set last, since Update and LateUpdate use the look as soon as this is true.
    _initialized = true;
}

void UI_BalloonGame::Update() {
    if (!_initialized) return;
    const std::vector<eng::Touch>& touches = eng::Input::touches();
    look.ReadFingers(*this, touches);
    EaseCrosshair();
}

void UI_BalloonGame::EaseCrosshair() {
    eng::Transform* crosshair = aim.Get();
    if (!crosshair) return;
    // The share of the gap closed per touch this frame, clamped to 1 so that a long frame cannot
    // overshoot. At 0.02 s a scale of 1.3 moves toward 1 by 0.3 * 0.02 = 0.006.
    const float step = std::clamp(eng::Time::deltaTime(), 0.f, 1.f);
    const bool anyTracked = !look.m_AvailableTouchesId.empty();
    for (const eng::Touch& t : eng::Input::touches()) {
        // A tracked finger draws the crosshair in to 1. Untracked ones let it out to 1.3 only when
        // no finger is tracked, or the two goals would pull against each other. With no touches at
        // all the scale stays as it is.
        float goal = 0.f;
        if (look.m_IsTouchAvailable(t))
            goal = kAimedScale;
        else if (!anyTracked)
            goal = kIdleScale;
        else
            continue;
        const eng::Vector3 s = crosshair->localScale();
        crosshair->SetLocalScale(s + (eng::Vector3{goal} - s) * step);
    }
}

void UI_BalloonGame::LateUpdate() {
    if (_initialized) look.Turn(eng::Time::deltaTime());
}

void UI_BalloonGame::OnClickFire() {
    if (gameEnded || bulletsCount <= 0) return;
    --bulletsCount;
    SetText(bulletsTxt, eng::Format("{0}", bulletsCount));
    EventManager::Sounds::PlaySoundOneShotEnum.RaiseIfHeard(SoundEffect::LaserGun, 1.f);
    eng::Camera* cam = MainCamera();
    if (eng::ParticleSystem* shot = trail.Get(); shot && cam) {
        GameManager* gm = GameManager::Instance();
        PlayerReferenceManager* refs = gm ? gm->PlayerReferenceManager.Get() : nullptr;
        eng::SceneObject* gun = refs ? refs->gun.Get() : nullptr;
        eng::Transform& t = shot->transform();
        // Ends the flight of the previous shot, which would otherwise go on moving the same
        // transform. The trail is only for show; the ray below decides the hit.
        eng::Tween::Kill(t);
        t.SetPosition(gun ? gun->transform().position() : cam->transform().position());
        shot->Play();
        eng::DOMove(t, cam->transform().position() + cam->transform().forward() * kRange, kTrailSeconds)
            .SetTarget(t);
    }
    if (eng::Animator* hand = PlayerRightHand()) hand->CrossFadeInFixedTime("Gunshot", 0.05f);
    if (cam) {
        eng::RaycastHit hit;
        // The Player and Trigger layers are left out, so they cannot stop the shot on its way to a
        // balloon.
        const uint32_t mask = eng::kDefaultRaycastLayers & ~eng::Layers::GetMask({"Player", "Trigger"});
        if (eng::Physics::Raycast(cam->ViewportPointToRay({0.5f, 0.5f, 0.f}), hit, kRange, mask) &&
            hit.collider)
            if (PopItem* item = hit.collider->gameObject().GetComponentInParent<PopItem>()) item->Pop();
    }
    // Read after the pop, so bullets already won by this shot count: a last bullet that wins one
    // back goes 1 to 0 to 1, prompts "Last 1 Shots" and does not end the round.
    if (std::optional<std::string> prompt = PromptFor(bulletsCount)) ShowPrompt(*prompt);
    // After the blast the blast's own results come; out of bullets they come from here.
    if (bulletsCount == 0 && !gameEnded) ShowResultsLater(false);
}

void UI_BalloonGame::OnItemPop(PopItem* item) {
    if (!item) return;
    switch (item->type) {
        case BalloonItemType::Pop:
            // The bullet won repays the one fired, so a plain hit costs nothing; a bonus leaves
            // the player 2 up.
            AddPoints(2, *item);
            AddBullets(1, *item);
            break;
        case BalloonItemType::Bonus:
            AddPoints(5, *item);
            AddBullets(3, *item);
            EventManager::Sounds::PlaySoundOneShotEnum.RaiseIfHeard(SoundEffect::Perfect, 1.f);
            break;
        case BalloonItemType::Blast:
            OnBlast();
            break;
    }
}

void UI_BalloonGame::AddPoints(int value, PopItem& item) {
    earnedPoints += value;
    SetText(scoreTxt, std::to_string(earnedPoints));
    Burst(scoreParticle, item);
}

void UI_BalloonGame::AddBullets(int value, PopItem& item) {
    bulletsCount += value;
    SetText(bulletsTxt, eng::Format("{0}", bulletsCount));
    Burst(bulletParticle, item);
}

void UI_BalloonGame::OnBlast() {
    // Set first: it blocks further fire and keeps OnClickFire from asking for results of its own
    // when the blast came from the last bullet.
    gameEnded = true;
    if (BalloonMiniGame* game = _game.Get()) game->StopGame();
    ShowResultsLater(true);
}

void UI_BalloonGame::ShowResultsLater(bool endGame) {
    // One results screen per game, whichever of the blast and the last bullet asks first.
    if (_resultsDue) return;
    _resultsDue = true;
    eng::Ref<UI_BalloonGame> self = this;
    eng::Tween::DelayedCall(kResultsDelay, [self, endGame] {
        // A panel that was left during the delay must neither show results nor end the game again.
        UI_BalloonGame* panel = self.Get();
        if (!panel || panel->_leaving) return;
        if (endGame)
            if (BalloonMiniGame* game = panel->_game.Get()) game->EndGame();
        panel->ShowResultsNow();
    }).SetTarget(*this);
}

void UI_BalloonGame::ShowResultsNow() {
    if (_resultsShown) return;
    _resultsShown = true;
    // The score is read here, so points from pops during the delay still count.
    results.ShowResults(earnedPoints);
    EventManager::Sounds::PlaySoundOneShotEnum.RaiseIfHeard(SoundEffect::TaskDone, 1.f);
}

void UI_BalloonGame::ShowPrompt(const std::string& text) {
    eng::SceneObject* bubble = shotPrompt.Get();
    SetText(promptTxt, text);
    if (!bubble) return;
    eng::Transform& t = bubble->transform();
    // Ends the previous prompt's sequence, whose last step would otherwise deactivate the bubble
    // in the middle of this one. The new prompt grows for 2 s, shrinks for 0.25 s and is then
    // hidden.
    eng::Tween::Kill(t);
    bubble->SetActive(true);
    t.SetLocalScale(eng::Vector3{0.5f});
    eng::Ref<eng::SceneObject> ref = bubble;
    eng::Tween::Sequence()
        .Append(eng::DOScale(t, 1.f, 2.f).SetEase(eng::Ease::OutElastic))
        .Append(eng::DOScale(t, 0.f, 0.25f))
        .AppendCallback([ref] {
            if (ref) ref->SetActive(false);
        })
        .SetTarget(t);
}

void UI_BalloonGame::Pay() {
    const int amount = results.cashReward;
    // Paid once: a second press of another leaving button finds nothing left.
    results.cashReward = 0;
    if (amount > 0) PayGameCoins(amount, "BalloonShooter");
}

void UI_BalloonGame::OnClickClose() {
    if (_leaving) return;
    // The player may quit in the middle of a round, so the game is stopped and ended before the
    // panel pays and goes.
    if (BalloonMiniGame* game = _game.Get()) {
        game->StopGame();
        game->EndGame();
    }
    ClosePanel();
}

void UI_BalloonGame::ClosePanel() {
    // Set before anything else, so a results call still pending finds it and does nothing.
    _leaving = true;
    Pay();
    // The close is reported once: by the UIPanel if there is one, by the event directly if not.
    if (UIPanel* p = gameObject().GetComponent<UIPanel>())
        p->ReportClose();
    else
        EventManager::UI::OnUIClose.Raise();
    if (BalloonMiniGame* game = _game.Get()) game->RestorePlay();
    UIPanel::CloseOrDestroy(gameObject());
}

void UI_BalloonGame::OnClickReplay() {
    if (_leaving) return;
    _leaving = true;
    ZelkCoreSDK::LogDesignEvent("Gameplay:Interaction:BalloonShooter:Replay:Click");
    // Replay takes the place of StopGame, EndGame and RestorePlay on this path; the reward of the
    // finished round is still paid below.
    if (BalloonMiniGame* game = _game.Get()) game->Replay();
    Pay();
    if (UIPanel* p = gameObject().GetComponent<UIPanel>())
        p->ReportClose();
    else
        EventManager::UI::OnUIClose.Raise();
    UIPanel::CloseOrDestroy(gameObject());
}

// `cashReward` is not listed: ShowResults works it out and Pay clears it.
void UI_BalloonGame::Results::Reflect(eng::FieldTable<Results>& f) {
    f.Add("overlay", &Results::overlay)
        .Add("scoreTxt", &Results::scoreTxt)
        .Add("bestScoreTxt", &Results::bestScoreTxt)
        .Add("cashText", &Results::cashText)
        .Add("highscore", &Results::highscore)
        .Add("closeButton", &Results::closeButton)
        .Add("resumeBtn", &Results::resumeBtn)
        .Add("replayBtn", &Results::replayBtn);
}

// Lists the scene references; bullets, points and the flags belong to one round and stay out.
void UI_BalloonGame::Reflect(eng::FieldTable<UI_BalloonGame>& f) {
    f.Add("aim", &UI_BalloonGame::aim)
        .Add("fireBtn", &UI_BalloonGame::fireBtn)
        .Add("closeBtn", &UI_BalloonGame::closeBtn)
        .Add("scoreTxt", &UI_BalloonGame::scoreTxt)
        .Add("bulletsTxt", &UI_BalloonGame::bulletsTxt)
        .Add("trail", &UI_BalloonGame::trail)
        .Add("bulletParticle", &UI_BalloonGame::bulletParticle)
        .Add("scoreParticle", &UI_BalloonGame::scoreParticle)
        .Add("shotPrompt", &UI_BalloonGame::shotPrompt)
        .Add("promptTxt", &UI_BalloonGame::promptTxt)
        .Add("results", &UI_BalloonGame::results);
}

}  // namespace game
