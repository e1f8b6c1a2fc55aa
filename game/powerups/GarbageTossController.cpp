/*
 * Runs the game as a cycle: PrepareThrow sets out a paper and its wind, a tap seen in Update calls
 * Throw, Flight moves the paper, and the paper's own events lead back to PrepareThrow. OnScore and
 * OnMiss both do so, while OnCollision just cuts the flight short. These events are static, so
 * HookHub ties the listening to being enabled. Throwing needs both isGameStarted and _canShoot:
 * the first spans the game, the second the wait of a single paper. _throwNum picks the wind, and
 * _round tells a delayed call whether its game is still the current one.
 */
#include "game/powerups/GarbageTossController.h"

#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Resources.h"
#include "engine/time/Time.h"
#include "engine/time/tween/Ease.h"
#include "engine/time/tween/TransformTweens.h"
#include "engine/time/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/ParticleImage.h"
#include "engine/ui/Text.h"
#include "game/framework/EventManager.h"
#include "game/framework/UserPrefs.h"
#include "game/minigames/InteractableItemsManager.h"
#include "game/minigames/PowerupDispatch.h"
#include "game/powerups/GarbagePaper.h"
#include "game/powerups/PaperFlight.h"
#include "game/powerups/PowerupSupport.h"
#include "game/progression/AudioClipField.h"
#include "game/services/ZelkCoreWrapper.h"

namespace game {

namespace {
constexpr PowerupType kKey = PowerupType::GarbageToss;
// Share of the distance change that the paper's size follows: 0 would keep its size, 1 would scale
// it in full proportion to its distance from the camera.
constexpr float kScaleByDistance = 0.2f;

void SetText(const eng::Ref<eng::Text>& text, const std::string& value) {
    if (eng::Text* t = text.Get()) t->SetText(value);
}

void Show(const eng::Ref<eng::SceneObject>& o, bool on) {
    if (eng::SceneObject* s = o.Get()) s->SetActive(on);
}

void Show(const eng::Ref<eng::Transform>& t, bool on) {
    if (eng::Transform* s = t.Get()) s->gameObject().SetActive(on);
}

// While a touch exists the mouse button is not asked, and just the first touch counts, so a second
// finger put down while the first is held throws nothing.
bool PrimaryPointerDown() {
    const std::vector<eng::Touch>& touches = eng::Input::touches();
    if (!touches.empty()) return touches.front().phase == eng::TouchPhase::Began;
    return eng::Input::GetMouseButtonDown(0);
}
}  // namespace

void GarbageTossController::Awake() {
    // The authored turn is the middle of the sway. SwayAim works from this copy, so the swing does
    // not add up from frame to frame.
    if (eng::Transform* dir = directionTarget.Get()) _aimEuler = dir->localEulerAngles();
    // Without winds the modulo of the throw count has nothing to pick from: the papers fly straight.
    if (windDirectionsX.empty())
        eng::Log::Error("{}: windDirectionsX is empty; the papers fly without wind", transform().Path());
}

void GarbageTossController::OnEnable() {
    HookHub(true);
}

void GarbageTossController::OnDisable() {
    HookHub(false);
}

void GarbageTossController::HookHub(bool attach) {
    eng::Hook(attach, OnCollision, this, &GarbageTossController::StopThrow);
    eng::Hook(attach, OnScore, this, &GarbageTossController::OnTossSuccess);
    eng::Hook(attach, OnScore, this, &GarbageTossController::PrepareThrow);
    eng::Hook(attach, OnMiss, this, &GarbageTossController::OnPaperMiss);
    eng::Hook(attach, OnMiss, this, &GarbageTossController::PrepareThrow);
    if (attach)
        AttachPowerup(this);
    else
        DetachPowerup(this);
    const std::pair<eng::Button*, void (GarbageTossController::*)()> buttons[] = {
        {resumeButton.Get(), &GarbageTossController::OnClickResume},
        {playAgainButton.Get(), &GarbageTossController::OnClickPlayAgain},
        {exitBtn2.Get(), &GarbageTossController::OnClickClose},
        {exitBtn.Get(), &GarbageTossController::OnClickClose}};
    for (const auto& [button, handler] : buttons) {
        if (!button) continue;
        // Dropping this object's listeners first keeps a repeated attach from running a handler
        // twice per click, and is the whole of the work on detach.
        button->onClick.RemoveListeners(this);
        if (attach) button->onClick.AddListener(this, handler);
    }
}

void GarbageTossController::StartPowerup(PowerupType type) {
    if (type == kKey) StartGame();
}

void GarbageTossController::StartGame() {
    ++_round;
    // Stays off until the delayed call below, so taps during kStartDelay throw nothing although
    // InitGame already sets _canShoot.
    isGameStarted = false;
    Show(startTutorial, true);
    InitGame();
    Show(gameOverCanvas, false);
    _frame.TakeOut();
    if (eng::Camera* own = camera.Get()) _frame.UseOwnCamera(*own);
    Show(game, true);
    if (InteractableItemsManager* stations = InteractableItemsManager::instance.Get())
        stations->DisableAllItemsOfType(kKey);
    eng::Ref<GarbageTossController> self = this;
    const int round = _round;
    eng::Tween::DelayedCall(kStartDelay, [self, round] {
        // A game left within its first second stays off: its taps throw nothing.
        if (GarbageTossController* c = self.Get(); c && c->_round == round) c->isGameStarted = true;
    }).SetTarget(*this);
}

// Also serves a start on top of a finished game, so the flight is stopped before its paper is
// destroyed. PrepareThrow comes last because the wind it shows depends on the _throwNum reset
// here.
void GarbageTossController::InitGame() {
    StopThrow();
    ClearPapers();
    _canShoot = true;
    _throwNum = 0;
    _currentScore = 0;
    _pendingPoints = 0;
    _highScore = UserPrefs::GetValue(HighScoreKey, 0);
    triesRemaining = totalTries;
    SetText(highScoreText, eng::Format("Best : {0}", _highScore));
    SetText(triesText, std::to_string(triesRemaining));
    SetText(currentScoreText, "0");
    PrepareThrow();
}

float GarbageTossController::CurrentWind() const {
    return PaperFlight::WindFor(windDirectionsX, _throwNum);
}

// The sign picks the side, and zero counts as right. For -2.5 the arrow turns to 270 degrees,
// windRight stops, windLeft plays and the text reads 2.5.
void GarbageTossController::SetWindArrow(float wind) {
    const bool right = wind >= 0.f;
    if (eng::Transform* arrow = windDirectionArrow.Get())
        arrow->SetLocalEulerAngles({0.f, 0.f, right ? 90.f : 270.f});
    eng::ParticleSystem* stop = (right ? windLeft : windRight).Get();
    eng::ParticleSystem* play = (right ? windRight : windLeft).Get();
    if (stop) stop->Stop();
    if (play) play->Play();
    SetText(windDirectionAmount, eng::Format("{0:F1}", std::fabs(wind)));
}

void GarbageTossController::PrepareThrow() {
    SetWindArrow(CurrentWind());
    eng::Transform* start = startPosition.Get();
    eng::SceneObject* made = !paperTemplate.empty() && eng::Resources::Exists(paperTemplate.name)
                                 ? eng::Resources::Instantiate(paperTemplate.name, paperParent.Get())
                                 : nullptr;
    GarbagePaper* paper = made ? made->GetComponent<GarbagePaper>() : nullptr;
    if (made && !paper)
        eng::Log::Error("{}: paperTemplate {} has no GarbagePaper", transform().Path(), paperTemplate.name);
    if (paper) {
        // Flight scales from this size, so it is read from the fresh paper before a flight has
        // changed it.
        _initialScale = made->transform().localScale();
        if (start) {
            made->transform().SetPosition(start->position());
            made->transform().SetRotation(start->rotation());
        }
    }
    currentPaper = paper;
    _canShoot = true;
    _aimTime = 0.f;
    // With _aimTime at 0 the sine is 0, which puts the aim back in the middle before it is shown.
    SwayAim(0.f);
    Show(directionTarget, true);
}

void GarbageTossController::SwayAim(float dt) {
    eng::Transform* dir = directionTarget.Get();
    if (!dir || aimSwingPeriod <= 0.f) return;
    _aimTime += dt;
    // One full swing per aimSwingPeriod: with 1.6 s and 8 degrees, 0.4 s gives +8, 0.8 s gives 0
    // and 1.2 s gives -8.
    const float phase = 2.f * glm::pi<float>() * _aimTime / aimSwingPeriod;
    dir->SetLocalEulerAngles({_aimEuler.x, _aimEuler.y + aimSwing * std::sin(phase), _aimEuler.z});
}

void GarbageTossController::Update() {
    if (_canShoot) SwayAim(eng::Time::deltaTime());
    if (isGameStarted && _canShoot && PrimaryPointerDown()) Throw();
}

void GarbageTossController::Throw() {
    // Throw is public, so it repeats the test made in Update. isGameStarted matters after the last
    // miss, when PrepareThrow, which also listens to OnMiss, can set _canShoot again.
    if (!isGameStarted || !_canShoot) return;
    Show(startTutorial, false);
    _canShoot = false;
    // The aim point is fixed at the tap: the target's place, or this object's own without one,
    // moved throwDistance along the way the swaying indicator faces. Later sway does not bend the
    // flight.
    eng::Vector3 aim = targetPosition ? targetPosition->position() : transform().position();
    if (directionTarget) aim += directionTarget->forward() * throwDistance;
    // Read before _throwNum goes up, so the paper flies with the wind that PrepareThrow showed for
    // it.
    const float wind = CurrentWind();
    StopThrow();
    if (currentPaper) _throwRoutine = StartRoutine(Flight(currentPaper, aim, wind));
    EventManager::Sounds::PlaySoundOneShotClip.RaiseIfHeard(throwSound, 1.f);
    ++_throwNum;
    Show(directionTarget, false);
}

// Moves the paper one step a frame. It is held by Ref and fetched again after each wait, since
// ClearPapers may have destroyed it in between, and the routine then ends.
eng::Routine GarbageTossController::Flight(eng::Ref<GarbagePaper> paper, eng::Vector3 aim, float wind) {
    GarbagePaper* p = paper.Get();
    if (!p) co_return;
    if (eng::Rigidbody* body = p->rb.Get()) body->isKinematic = false;
    const eng::Vector3 start = p->transform().position();
    eng::Camera* cam = camera.Get();
    // The eye is taken once, at the start. Without a camera it equals the start position, so
    // startDistance is 0 and the scaling below is skipped, which also avoids a division by zero.
    const eng::Vector3 eye = cam ? cam->transform().position() : start;
    const float startDistance = glm::length(start - eye);
    p->StartSpin(wind);
    float t = 0.f;
    float windOffset = 0.f;
    while (t < 1.f) {
        const float dt = eng::Time::deltaTime();
        t += dt / throwDuration;
        windOffset = PaperFlight::WindOffsetStep(windOffset, wind, dt, t, windStrength);
        p = paper.Get();
        if (!p) co_return;
        eng::Transform& pt = p->transform();
        pt.SetPosition(PaperFlight::Position(start, aim, t, windOffset, arcHeight));
        if (startDistance > 0.f) {
            const float ratio = glm::length(pt.position() - eye) / startDistance;
            // At 1.5 times the starting distance the factor is 1 + 0.2 * 0.5 = 1.1, at half of it
            // 0.9. Growing with distance offsets part of the shrinking that perspective causes.
            pt.SetLocalScale(_initialScale * (1.f + kScaleByDistance * (ratio - 1.f)));
        }
        co_await eng::NextFrame();
    }
    // Reached when nothing was hit on the way; a hit raises OnCollision, whose StopThrow ends this
    // routine first.
    if (GarbagePaper* landed = paper.Get()) landed->EnablePhysics();
    co_await eng::Seconds(0.5f);
}

void GarbageTossController::StopThrow() {
    if (_throwRoutine) StopRoutine(_throwRoutine);
    _throwRoutine = {};
}

void GarbageTossController::OnTossSuccess() {
    EventManager::Sounds::PlaySoundOneShotEnum.RaiseIfHeard(SoundEffect::BallScore, 1.f);
    if (eng::ParticleSystem* p = scoreParticle3D.Get()) p->Play();
    if (eng::ParticleImage* p = scoreParticle.Get()) p->Play();
    // The count and the delayed call work as a pair: a call that finds the count at 0, because
    // OnGameComplete has already added the point, does nothing.
    ++_pendingPoints;
    eng::Ref<GarbageTossController> self = this;
    const int round = _round;
    eng::Tween::DelayedCall(kPointDelay, [self, round] {
        GarbageTossController* c = self.Get();
        if (!c || c->_round != round || c->_pendingPoints <= 0) return;
        --c->_pendingPoints;
        c->UpdateScore();
    }).SetTarget(*this);
}

void GarbageTossController::UpdateScore() {
    ++_currentScore;
    if (eng::Transform* holder = currentScoreParent.Get()) {
        eng::Tween::Kill(*holder);
        holder->SetLocalScale(eng::Vector3{0.7f});
        eng::DOScale(*holder, 1.f, 1.f).SetEase(eng::Ease::OutElastic).SetTarget(*holder);
    }
    EventManager::Sounds::PlaySoundOneShotClip.RaiseIfHeard(collectPoint, 1.f);
    SetText(currentScoreText, std::to_string(_currentScore));
    // An equal score writes nothing: with a best of 5, the fifth point returns here and the sixth
    // saves 6 at once, so leaving the game midway keeps it.
    if (_currentScore <= _highScore) return;
    _highScore = _currentScore;
    UserPrefs::SetValue(HighScoreKey, _highScore);
    SetText(highScoreText, eng::Format("Best : {0}", _highScore));
}

void GarbageTossController::OnPaperMiss() {
    // With the game over and no tries left, a further miss neither counts nor completes the game a
    // second time.
    if (!isGameStarted && triesRemaining <= 0) return;
    --triesRemaining;
    SetText(triesText, std::to_string(std::max(triesRemaining, 0)));
    if (triesRemaining <= 0) OnGameComplete();
}

void GarbageTossController::OnGameComplete() {
    isGameStarted = false;
    _canShoot = false;
    // A hit whose point was still on its way belongs to this game's score.
    while (_pendingPoints > 0) {
        --_pendingPoints;
        UpdateScore();
    }
    EventManager::Sounds::PlaySoundOneShotEnum.RaiseIfHeard(SoundEffect::Success3, 1.f);
    Show(gameOverCanvas, true);
    // Worked out after the loop above, so late points are paid too: 7 points give 14 coins.
    const int reward = kCoinsPerPoint * _currentScore;
    SetText(completionScoreText, eng::Format("{0}", _currentScore));
    SetText(completionHighScoreText, eng::Format("{0}", _highScore));
    SetText(completionReward, eng::Format("{0}", reward));
    // Captures the amount alone and is tied to no target or round, so closing the game during
    // kPayDelay does not cancel the payment.
    eng::Tween::DelayedCall(kPayDelay, [reward] { FlyCoinsFromCentre(reward); });
}

void GarbageTossController::OnClickPlayAgain() {
    ZelkCoreWrapper* ads = ZelkCoreWrapper::Instance();
    if (!ads) return;
    // The new game is asked for through OnPowerupStart instead of a direct StartGame, and the
    // callback holds no pointer to this object, which may be gone once the video ends.
    ads->ShowRewardedVideo([] { EventManager::Powerups::OnPowerupStart.Raise(kKey); }, {},
                           PowerupPlacement(kKey));
}

void GarbageTossController::ClearPapers() {
    currentPaper = nullptr;
    eng::Transform* parent = paperParent.Get();
    if (!parent) return;
    // Takes each child of paperParent, missed papers included, so nothing lasting may be put under
    // it. The list is copied first because destroying may change the parent's own.
    const std::vector<eng::Transform*> papers = parent->children();
    for (eng::Transform* p : papers)
        world().Destroy(&p->gameObject());
}

void GarbageTossController::EndGame() {
    // Voids a start or point still on its delay. Points pending at this moment are dropped,
    // whereas OnGameComplete adds them to the score.
    ++_round;
    _pendingPoints = 0;
    StopThrow();
    ClearPapers();
    Show(gameOverCanvas, false);
    _frame.Restore();
    if (InteractableItemsManager* stations = InteractableItemsManager::instance.Get())
        stations->EnableAllItemsOfType(kKey);
    Show(game, false);
    isGameStarted = false;
    _canShoot = false;
}

void GarbageTossController::Reflect(eng::FieldTable<GarbageTossController>& f) {
    // A third argument repeats the initial value in the header, so change both together. State
    // such as currentPaper and triesRemaining is left out, since InitGame sets it anew.
    f.Add("game", &GarbageTossController::game)
        .Add("camera", &GarbageTossController::camera)
        .Add("paperTemplate", &GarbageTossController::paperTemplate)
        .Add("directionTarget", &GarbageTossController::directionTarget)
        .Add("targetPosition", &GarbageTossController::targetPosition)
        .Add("startPosition", &GarbageTossController::startPosition)
        .Add("paperParent", &GarbageTossController::paperParent)
        .Add("collectPoint", &GarbageTossController::collectPoint)
        .Add("currentScoreParent", &GarbageTossController::currentScoreParent)
        .Add("currentScoreText", &GarbageTossController::currentScoreText)
        .Add("highScoreText", &GarbageTossController::highScoreText)
        .Add("triesText", &GarbageTossController::triesText)
        .Add("gameOverCanvas", &GarbageTossController::gameOverCanvas)
        .Add("exitBtn", &GarbageTossController::exitBtn)
        .Add("completionScoreText", &GarbageTossController::completionScoreText)
        .Add("completionHighScoreText", &GarbageTossController::completionHighScoreText)
        .Add("completionReward", &GarbageTossController::completionReward)
        .Add("playAgainButton", &GarbageTossController::playAgainButton)
        .Add("resumeButton", &GarbageTossController::resumeButton)
        .Add("exitBtn2", &GarbageTossController::exitBtn2)
        .Add("throwDuration", &GarbageTossController::throwDuration, 1.5f)
        .Add("throwDistance", &GarbageTossController::throwDistance, 1.f)
        .Add("arcHeight", &GarbageTossController::arcHeight, 1.f)
        .Add("windDirectionsX", &GarbageTossController::windDirectionsX)
        .Add("windStrength", &GarbageTossController::windStrength, 1.f)
        .Add("windDirectionArrow", &GarbageTossController::windDirectionArrow)
        .Add("windDirectionAmount", &GarbageTossController::windDirectionAmount)
        .Add("windLeft", &GarbageTossController::windLeft)
        .Add("windRight", &GarbageTossController::windRight)
        .Add("scoreParticle3D", &GarbageTossController::scoreParticle3D)
        .Add("scoreParticle", &GarbageTossController::scoreParticle)
        .Add("throwSound", &GarbageTossController::throwSound)
        .Add("totalTries", &GarbageTossController::totalTries, 10)
        .Add("startTutorial", &GarbageTossController::startTutorial)
        .Add("aimSwing", &GarbageTossController::aimSwing, 8.f)
        .Add("aimSwingPeriod", &GarbageTossController::aimSwingPeriod, 1.6f);
}

}  // namespace game
