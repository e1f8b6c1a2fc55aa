/*
 * Plays darts at the board: the camera moves in, the panel opens, then each round sweeps a target
 * between two marks, freezes it on the throw and scores its height when the dart arrives. Control
 * passes through callbacks: the camera's arrival, the panel's events, the throw delay and the end
 * of the flight, after which OnDartHitBoard sets up the next round. _playing guards these steps,
 * so one that comes due after StopDartMinigame does nothing. The frozen target carries the result
 * from OnThrowDart to CalculateScore and must not move in between.
 */
#include "game/powerups/InteractableDartboard.h"

#include <cmath>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Spline.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/scene/Resources.h"
#include "engine/time/tween/Ease.h"
#include "engine/time/tween/TransformTweens.h"
#include "engine/time/tween/Tween.h"
#include "game/framework/EventManager.h"
#include "game/framework/GameManager.h"
#include "game/framework/PlayerReferenceManager.h"
#include "game/minigames/InteractableItemsManager.h"
#include "game/minigames/PowerupDispatch.h"
#include "game/player/ActivityHandBack.h"
#include "game/player/PlayerAnimator.h"
#include "game/player/PlayerInteractionHandler.h"
#include "game/powerups/Dart.h"
#include "game/powerups/PowerupSupport.h"
#include "game/powerups/UI_Dartboard.h"
#include "game/services/ZelkCoreSDK.h"

namespace game {

namespace {
// Points of score; a hair over nothing, so a distance of exactly 0.04 reads as the 96 it is rather than
// the 95.99… that float arithmetic makes of it.
constexpr float kRoundingSlack = 1e-3f;
constexpr float kDestroyDartAfter = 0.1f;

}  // namespace

// The distance counts by size, not sign, and the fraction is cut off: inside the band, 0.255 gives
// 74.5 and scores 74. From kPerfectFrom upward the score is raised to 100 and perfect, which may
// be null, is set.
int InteractableDartboard::ScoreAt(float distance, bool* perfect) {
    const float d = std::fabs(distance);
    if (perfect) *perfect = false;
    if (d > kScoringBand) return 0;
    const int s = static_cast<int>((1.f - d) * 100.f + kRoundingSlack);
    if (s < kPerfectFrom) return s;
    if (perfect) *perfect = true;
    return 100;
}

void InteractableDartboard::OnEnable() {
    AttachPowerup(this, true);
}

void InteractableDartboard::OnDisable() {
    DetachPowerup(this, true);
}

void InteractableDartboard::StartPowerup(PowerupType type) {
    if (type == _powerupType) StartDartMinigame();
}

void InteractableDartboard::StopPowerup(PowerupType type) {
    if (type == _powerupType) StopDartMinigame();
}

void InteractableDartboard::StartDartMinigame() {
    // A second start would store the close-up view as the place the camera returns to, so it is
    // turned away.
    if (_playing) return;
    _playing = true;
    gameObject().SetActive(true);
    if (InteractableItemsManager* stations = InteractableItemsManager::instance.Get())
        stations->DisableAllItemsOfType(_powerupType);
    _frame.TakeOut();
    _interactionHandler = ActivityHandBack::Hands();
    _handAnimator = PlayerRightHand();
    eng::Camera* cam = PowerupFrame::PlayerCamera();
    _camera = cam ? &cam->transform() : nullptr;
    if (eng::Transform* c = _camera.Get()) {
        _prevCameraPosition = c->position();
        _prevCameraRotation = c->eulerAngles();
    }
    ZelkCoreSDK::LogDesignEvent("Gameplay:Minigame:Dartboard:Start");
    eng::Ref<InteractableDartboard> self = this;
    // The Ref covers a board destroyed during the camera's move, _playing one that was stopped.
    auto arrived = [self] {
        if (InteractableDartboard* b = self.Get(); b && b->_playing) b->OnCameraIn();
    };
    eng::Transform* c = _camera.Get();
    eng::Transform* view = _cameraPosition.Get();
    // With no camera or no view to move to, the game still starts, just without the move.
    if (!c || !view) {
        arrived();
        return;
    }
    eng::Tween::Kill(*c);
    eng::DOMove(*c, view->position(), kCameraInSeconds);
    // Both tweens last equally long, so the completion of one stands for both.
    eng::DORotate(*c, view->eulerAngles(), kCameraInSeconds).OnComplete(arrived);
}

void InteractableDartboard::OnCameraIn() {
    std::optional<eng::SceneObject*> opened =
        EventManager::UI::OpenPanel.Raise(UIPanels::UI_Dartboard, CanvasType::ScreenSpace);
    UI_Dartboard* ui = opened && *opened ? (*opened)->GetComponent<UI_Dartboard>() : nullptr;
    // Stored before PlaceDartInHand, which starts the accuracy animation through it.
    _dartboardUI = ui;
    if (!ui) {
        // Without its panel nothing could ever stop the board: give the player back at once.
        eng::Log::Error("{}: the UI_Dartboard panel did not open", transform().Path());
        StopDartMinigame();
        return;
    }
    ui->Init();
    PlaceDartInHand();
    if (eng::Animator* hand = _handAnimator.Get()) hand->CrossFadeInFixedTime("DartHold", 0.1f);
    ui->OnStopMinigame.AddListener(this, &InteractableDartboard::StopDartMinigame);
    ui->OnThrowDart.AddListener(this, &InteractableDartboard::OnThrowDart);
    StartDartPathAnimation();
    canThrowDart = true;
}

void InteractableDartboard::PlaceDartInHand() {
    PlayerInteractionHandler* handler = _interactionHandler.Get();
    eng::Transform* hand = handler ? handler->hand.Get() : nullptr;
    eng::SceneObject* made = !_dartPrefab.empty() && eng::Resources::Exists(_dartPrefab.name)
                                 ? eng::Resources::Instantiate(_dartPrefab.name, hand)
                                 : nullptr;
    Dart* dart = made ? made->GetComponent<Dart>() : nullptr;
    if (made && !dart)
        eng::Log::Error("{}: _dartPrefab {} has no Dart", transform().Path(), _dartPrefab.name);
    // Replaces the dart that was thrown, so from here on StopDartMinigame no longer reaches the
    // landed one.
    _dartInHand = dart;
    if (dart) dart->PlaceInHand();
    if (UI_Dartboard* ui = _dartboardUI.Get()) ui->StartAccuracyAnim();
}

void InteractableDartboard::StartDartPathAnimation() {
    eng::Transform* target = _dartTarget.Get();
    if (!target) return;
    // Each sweep starts from the bottom mark; without a top mark the target stays there and no
    // sweep redraws the path.
    if (eng::Transform* bottom = _dartBottomPosition.Get()) target->SetPosition(bottom->position());
    _targetAnimation.Kill();
    eng::Transform* top = _dartTopPosition.Get();
    if (!top) return;
    eng::Ref<InteractableDartboard> self = this;
    _targetAnimation = eng::DOMove(*target, top->position(), kSweepSeconds)
                           .SetEase(eng::Ease::Linear)
                           .SetLoops(-1, eng::LoopType::Yoyo)
                           .OnUpdate([self] {
                               if (InteractableDartboard* b = self.Get()) b->UpdateSpline();
                           });
}

void InteractableDartboard::UpdateSpline() {
    eng::SplineContainer* container = _splineContainer.Get();
    if (!container) return;
    std::vector<eng::Vector3> at;
    for (const eng::Ref<eng::Transform>& p : _positions)
        if (p) at.push_back(p->localPosition());
    // Needs exactly three set marks; with more or fewer, the path and its line are left as they
    // are.
    if (at.size() != 3) return;
    eng::Spline& spline = container->spline;
    // Knots already present are just moved on each update. Once StopDartMinigame has cleared them,
    // the spline is built anew.
    if (spline.count() >= 3) {
        for (int i = 0; i < static_cast<int>(at.size()); ++i)
            spline.SetKnotPosition(i, at[static_cast<size_t>(i)]);
    } else {
        spline = eng::Spline::AutoSmooth(at);
    }
    UpdateLineRenderer();
}

void InteractableDartboard::UpdateLineRenderer() {
    eng::LineRenderer* line = _lineRenderer.Get();
    eng::SplineContainer* container = _splineContainer.Get();
    // A single point would make the divisor below zero. With 20 points the parameter runs in steps
    // of 1/19 from 0 to 1, so both ends of the path are drawn.
    if (!line || !container || _linePoints < 2) return;
    line->SetPositionCount(_linePoints);
    for (int i = 0; i < _linePoints; ++i)
        line->SetPosition(
            i, container->EvaluateWorldPosition(static_cast<float>(i) / static_cast<float>(_linePoints - 1)));
}

void InteractableDartboard::OnThrowDart() {
    if (!canThrowDart || !_playing) return;
    canThrowDart = false;
    if (eng::Animator* hand = _handAnimator.Get()) hand->SetTrigger("DartThrow");
    // Stops the sweep where it is: the target's height now decides the score, and the path stays
    // as the player saw it for ThrowDart to sample.
    _targetAnimation.Kill();
    eng::Ref<InteractableDartboard> self = this;
    // The handle is kept so that CancelThrow can stop a dart that has not left the hand yet.
    _pendingThrow = eng::Tween::DelayedCall(kThrowDelay, [self] {
        if (InteractableDartboard* b = self.Get(); b && b->_playing) b->ThrowDart();
    });
}

void InteractableDartboard::ThrowDart() {
    _pendingThrow = {};
    EventManager::Sounds::PlaySoundOneShotEnum.RaiseIfHeard(SoundEffect::Swoosh, 1.f);
    Dart* dart = _dartInHand.Get();
    eng::SplineContainer* container = _splineContainer.Get();
    if (!dart || !container) {
        // Nothing to fly: the dart lands where it is, so the game goes on.
        OnDartHitBoard();
        return;
    }
    // Moved from the hand to the board, so the hand's motion no longer carries the dart and it
    // stays with the board once it lands.
    dart->transform().SetParent(&transform(), true);
    dart->transform().SetLocalRotation(eng::Quaternion{1.f, 0.f, 0.f, 0.f});
    std::vector<eng::Vector3> samples;
    // Samples the start, the middle and the end of the path, at 0, 0.5 and 1.
    for (int knot = 0; knot < 3; ++knot)
        samples.push_back(container->EvaluateWorldPosition(static_cast<float>(knot) * 0.5f));
    eng::Ref<InteractableDartboard> self = this;
    _flight = dart->Throw(std::move(samples)).OnComplete([self] {
        if (InteractableDartboard* b = self.Get(); b && b->_playing) b->OnDartHitBoard();
    });
}

void InteractableDartboard::OnDartHitBoard() {
    _flight = {};
    EventManager::Sounds::PlaySoundOneShotEnum.RaiseIfHeard(SoundEffect::SoftHit, 1.f);
    // The landed dart stays in the board; the hand gets a new one.
    const int score = CalculateScore();
    if (UI_Dartboard* ui = _dartboardUI.Get()) ui->UpdateScore(score);
    PlaceDartInHand();
    // Must follow CalculateScore: this puts the target back at the bottom mark, and its height is
    // what was scored.
    StartDartPathAnimation();
    canThrowDart = true;
}

int InteractableDartboard::CalculateScore() {
    const eng::Transform* target = _dartTarget.Get();
    bool perfect = false;
    // The height is measured in the space of the target's parent, with 0 as the centre; a missing
    // target also reads as 0.
    const int score = ScoreAt(target ? target->localPosition().y : 0.f, &perfect);
    if (perfect)
        if (UI_Dartboard* ui = _dartboardUI.Get()) ui->DisplayPerfectLabel();
    return score;
}

// A throw is either waiting on its delay or in the air. Both are killed, so neither can score
// after the stop.
void InteractableDartboard::CancelThrow() {
    _pendingThrow.Kill();
    _pendingThrow = {};
    _flight.Kill();
    _flight = {};
}

void InteractableDartboard::StopDartMinigame() {
    if (!_playing) return;
    // Cleared before the rest, so a second call returns at once and callbacks still on their way
    // do nothing.
    _playing = false;
    canThrowDart = false;
    _targetAnimation.Kill();
    CancelThrow();
    if (UI_Dartboard* ui = _dartboardUI.Get()) {
        ui->OnStopMinigame.RemoveListeners(this);
        ui->OnThrowDart.RemoveListeners(this);
    }
    _dartboardUI = nullptr;
    if (eng::SplineContainer* container = _splineContainer.Get();
        container && container->spline.count() > 0) {
        if (eng::Animator* hand = _handAnimator.Get()) hand->Play("Default", 2);
        // Without knots the next game's UpdateSpline builds a fresh path instead of moving the old
        // one.
        container->spline.Clear();
        if (eng::LineRenderer* line = _lineRenderer.Get()) line->SetPositionCount(0);
    }
    // The one in the hand, or the one cut short in the air.
    if (Dart* dart = _dartInHand.Get()) world().Destroy(&dart->gameObject(), kDestroyDartAfter);
    _dartInHand = nullptr;
    ZelkCoreSDK::LogDesignEvent("Gameplay:Minigame:Dartboard:Complete");
    eng::Ref<InteractableDartboard> self = this;
    // Does not test _playing as the arrival callback does, since it is already false here.
    auto back = [self] {
        if (InteractableDartboard* b = self.Get()) b->OnCameraOut();
    };
    eng::Transform* c = _camera.Get();
    if (!c) {
        back();
        return;
    }
    eng::Tween::Kill(*c);
    eng::DOMove(*c, _prevCameraPosition, kCameraOutSeconds);
    eng::DORotate(*c, _prevCameraRotation, kCameraOutSeconds).OnComplete(back);
}

// The frame is restored once the camera is back, and the stations return later still, after
// kStationsBackAfter.
void InteractableDartboard::OnCameraOut() {
    _frame.Restore();
    EnableWithDelay(_powerupType, kStationsBackAfter);
}

void InteractableDartboard::Reflect(eng::FieldTable<InteractableDartboard>& f) {
    f.Add("_powerupType", &InteractableDartboard::_powerupType, PowerupType::Dartboard)
        .Add("_cameraPosition", &InteractableDartboard::_cameraPosition)
        .Add("_dartPrefab", &InteractableDartboard::_dartPrefab)
        .Add("_dartTarget", &InteractableDartboard::_dartTarget)
        .Add("_dartTopPosition", &InteractableDartboard::_dartTopPosition)
        .Add("_dartBottomPosition", &InteractableDartboard::_dartBottomPosition)
        .Add("_splineContainer", &InteractableDartboard::_splineContainer)
        .Add("_lineRenderer", &InteractableDartboard::_lineRenderer)
        .Add("_positions", &InteractableDartboard::_positions)
        .Add("_linePoints", &InteractableDartboard::_linePoints, 20);
}

}  // namespace game
