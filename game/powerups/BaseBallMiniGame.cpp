/*
 * Runs the batting game from button events. Starting a game takes the player out of play, hands
 * over to the game's camera and arms a one-shot listener, so the first press both starts the
 * pitching machine and swings. A swing turns on the bat's collider and trail until a timed routine
 * turns them off; contacts in that window strike balls or bombs and are announced through events.
 * PauseGame halts the play, and CloseGame gives the player back what StartGame took.
 */
#include "game/powerups/BaseBallMiniGame.h"

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Reflection.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "game/framework/EventManager.h"
#include "game/minigames/InteractableItemsManager.h"
#include "game/minigames/PowerupDispatch.h"
#include "game/powerups/BallThrower.h"
#include "game/powerups/MissDetector.h"
#include "game/progression/AudioClipField.h"
#include "game/services/ZelkCoreSDK.h"

namespace game {

// StrikeBall draws d from 2 to 9, so 2, 3 and 7 reach the default and are cheered as a home run.
const char* BaseBallMiniGame::LabelFor(int d) {
    switch (d) {
        case 4:
        case 5:
            return "Base Hit";
        case 6:
            return "Grand Slam";
        case 8:
        case 9:
            return "Bloop Hit";
        default:
            return "Home Run!";
    }
}

void BaseBallMiniGame::Start() {
    // The resting aim is recorded once, because StrikeBall puts Aim back there after each hit; the
    // flag keeps a moved Aim from becoming the new rest.
    if (eng::Transform* aim = Aim.Get(); aim && !_aimTaken) {
        aimInitial = aim->position();
        _aimTaken = true;
    }
    SetSwing(false);
}

void BaseBallMiniGame::OnEnable() {
    HookHub(true);
}

void BaseBallMiniGame::OnDisable() {
    HookHub(false);
    // StartServe is not among HookHub's listeners, so one still waiting for the first press has to
    // be dropped here.
    OnHitClicked.Detach(this, &BaseBallMiniGame::StartServe);
}

void BaseBallMiniGame::HookHub(bool attach) {
    eng::Hook(attach, OnHitClicked, this, &BaseBallMiniGame::Hit);
    eng::Hook(attach, OnClickStop, this, &BaseBallMiniGame::PauseGame);
    eng::Hook(attach, OnClickClose, this, &BaseBallMiniGame::CloseGame);
    if (attach)
        AttachPowerup(this);
    else
        DetachPowerup(this);
}

void BaseBallMiniGame::StartPowerup(PowerupType type) {
    // A start while a game runs starts it again: the replay comes this way.
    if (type != powerupType) return;
    // Stations of this type stay disabled until CloseGame enables them again.
    if (InteractableItemsManager* stations = InteractableItemsManager::instance.Get())
        stations->DisableAllItemsOfType(type);
    StartGame();
}

void BaseBallMiniGame::StartGame() {
    DisableHUD();
    PowerupFrame::KeepGameTimeAfterAds(*this, true);
    // Once per game, however often the game starts again.
    OnHitClicked.Detach(this, &BaseBallMiniGame::StartServe);
    OnHitClicked.Attach(this, &BaseBallMiniGame::StartServe);
    // This and the next line undo PauseGame, which turns the detector and the bat's animator off.
    SetDetector(true);
    if (eng::Animator* a = batAnim.Get()) a->SetEnabled(true);
    if (eng::Camera* cam = gameCamera.Get()) _frame.UseOwnCamera(*cam);
    std::optional<eng::SceneObject*> opened =
        EventManager::UI::OpenPanel.Raise(UIPanels::UI_BaseBallGame, CanvasType::ScreenSpace);
    if (!opened || !*opened)
        eng::Log::Error("{}: the UI_BaseBallGame panel did not open", transform().Path());
    ZelkCoreSDK::LogDesignEvent("Gameplay:Interaction:Baseball:Start");
}

void BaseBallMiniGame::StartServe() {
    if (BallThrower* machine = ballThrower.Get()) machine->StartServing();
    // Later presses only swing, until StartGame attaches this again.
    OnHitClicked.Detach(this, &BaseBallMiniGame::StartServe);
}

void BaseBallMiniGame::Hit() {
    // A press during a swing is dropped, not queued. The flag also tells OnTriggerEnter that the
    // bat is live, so it is set before the collider comes on.
    if (onCoolDown) return;
    onCoolDown = true;
    SetSwing(true);
    if (eng::Animator* a = batAnim.Get()) a->SetTrigger("Shot");
    EventManager::Sounds::PlaySoundOneShotEnum.RaiseIfHeard(SoundEffect::Swoosh, 1.f);
    StartRoutine(CoolDownShot());
}

eng::Routine BaseBallMiniGame::CoolDownShot() {
    co_await eng::Seconds(SwingSeconds);
    onCoolDown = false;
    SetSwing(false);
}

void BaseBallMiniGame::SetSwing(bool on) {
    if (eng::BoxCollider* box = gameObject().GetComponent<eng::BoxCollider>()) box->SetEnabled(on);
    if (eng::SceneObject* trail = trailren.Get()) trail->SetActive(on);
}

void BaseBallMiniGame::OnTriggerEnter(eng::Collider& other) {
    // The bat meets things only while it swings.
    if (!onCoolDown) return;
    eng::SceneObject& met = other.gameObject();
    if (met.CompareTag("Ball"))
        StrikeBall(met);
    else if (met.CompareTag("Bomb"))
        StrikeBomb(met);
}

void BaseBallMiniGame::StrikeBall(eng::SceneObject& ball) {
    if (eng::ParticleSystem* p = hitEffect.Get()) {
        p->transform().SetPosition(ball.transform().position());
        p->Play();
    }
    const eng::Vector3 bat = transform().position();
    const eng::Vector3 aim = Aim ? Aim->position() : bat;
    // Height is left out so that Aim sets only the heading along the ground. Without an Aim, or
    // with it right above the bat, the length is near zero; the test below then gives a zero
    // direction instead of dividing by it, and the ball keeps just the random parts.
    eng::Vector3 direction{aim.x - bat.x, 0.f, aim.z - bat.z};
    const float length = glm::length(direction);
    direction = length > 1e-5f ? direction / length : eng::Vector3{0.f};
    // The upper bounds are exclusive. With force 13, direction (0, 0, 1), c = 1, d = 6 and e = -4
    // the ball leaves at (1, 6, 9), and the same d picks the label "Grand Slam".
    const int c = eng::Random::Range(0, 3);
    const int d = eng::Random::Range(2, 10);
    const int e = eng::Random::Range(-10, 10);
    if (eng::Rigidbody* body = ball.GetComponent<eng::Rigidbody>())
        body->SetVelocity({direction.x * static_cast<float>(force) + static_cast<float>(c),
                           static_cast<float>(d),
                           direction.z * static_cast<float>(force) + static_cast<float>(e)});
    EventManager::Sounds::PlaySoundOneShotClip.RaiseIfHeard(ballHit, 1.f);
    // Aim goes back only after the direction has been taken from it.
    if (eng::Transform* a = Aim.Get()) a->SetPosition(aimInitial);
    OnHitBall.RaiseIfHeard(std::string(LabelFor(d)));
}

void BaseBallMiniGame::StrikeBomb(eng::SceneObject& bomb) {
    bomb.SetActive(false);
    if (eng::ParticleSystem* p = blastEffect.Get()) {
        p->transform().SetPosition(bomb.transform().position());
        p->Play();
    }
    EventManager::Sounds::PlaySoundOneShotClip.RaiseIfHeard(bombHit, 1.f);
    OnHitBomb.RaiseIfHeard();
}

void BaseBallMiniGame::SetDetector(bool on) {
    MissDetector* d = detector.Get();
    if (!d) return;
    if (eng::Collider* c = d->collider.Get()) c->SetEnabled(on);
}

void BaseBallMiniGame::PauseGame() {
    // Otherwise a press after the stop could still start the machine.
    OnHitClicked.Detach(this, &BaseBallMiniGame::StartServe);
    if (eng::Animator* a = batAnim.Get()) a->SetEnabled(false);
    if (BallThrower* machine = ballThrower.Get()) machine->StopServe();
    SetDetector(false);
}

// The pitching machine, bat animator and detector are not touched here; PauseGame stops those.
void BaseBallMiniGame::CloseGame() {
    EnableHUD();
    if (eng::Camera* cam = gameCamera.Get()) cam->gameObject().SetActive(false);
    PowerupFrame::KeepGameTimeAfterAds(*this, false);
    if (InteractableItemsManager* stations = InteractableItemsManager::instance.Get())
        stations->EnableAllItemsOfType(powerupType);
    ZelkCoreSDK::LogDesignEvent("Gameplay:Interaction:Baseball:End");
}

void BaseBallMiniGame::DisableHUD() {
    _frame.TakeOut();
}

void BaseBallMiniGame::EnableHUD() {
    _frame.Restore();
}

// The defaults given here repeat the header's initial values, so change both together.
void BaseBallMiniGame::Reflect(eng::FieldTable<BaseBallMiniGame>& f) {
    f.Add("powerupType", &BaseBallMiniGame::powerupType, PowerupType::BaseballGame)
        .Add("gameCamera", &BaseBallMiniGame::gameCamera)
        .Add("trailren", &BaseBallMiniGame::trailren)
        .Add("hitEffect", &BaseBallMiniGame::hitEffect)
        .Add("blastEffect", &BaseBallMiniGame::blastEffect)
        .Add("batAnim", &BaseBallMiniGame::batAnim)
        .Add("Aim", &BaseBallMiniGame::Aim)
        .Add("ballThrower", &BaseBallMiniGame::ballThrower)
        .Add("detector", &BaseBallMiniGame::detector)
        .Add("ballHit", &BaseBallMiniGame::ballHit)
        .Add("bombHit", &BaseBallMiniGame::bombHit)
        .Add("force", &BaseBallMiniGame::force, 13);
}

}  // namespace game
