/*
 * Plays the cart scene in steps: StartPowerup turns the view and sends the candy round its path,
 * HandCottonCandyToPlayer waits a moment, HandOver moves the candy to its end point, and
 * StopPowerup clears up and glides the view back. _running covers the whole scene up to the end of
 * that glide, and _ending marks its last part, so a start in between is ignored and a second stop
 * does nothing. A missing candy, path or end point shortens the chain but still leads to
 * StopPowerup.
 */
#include "game/powerups/CottonCandyCart.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/time/tween/TransformTweens.h"
#include "engine/time/tween/Tween.h"
#include "game/minigames/InteractableItemsManager.h"
#include "game/minigames/PowerupDispatch.h"
#include "game/powerups/PowerupSupport.h"
#include "game/powerups/SceneCues.h"
#include "game/progression/AudioClipField.h"

namespace game {

void CottonCandyCart::OnEnable() {
    AttachPowerup(this, true);
}

void CottonCandyCart::OnDisable() {
    DetachPowerup(this, true);
}

void CottonCandyCart::StartPowerup(PowerupType type) {
    // A second start while the candy is made would take the cart's view for the player's own.
    if (type != powerupType || _running) return;
    _running = true;
    _ending = false;
    // The pose has to be stored before the glide below moves the camera, since Back returns to it.
    if (eng::Camera* cam = PowerupFrame::PlayerCamera()) _glide.Remember(cam->transform());
    eng::Transform* candy = _cottonCandy.Get();
    if (candy) candy->gameObject().SetActive(true);
    if (InteractableItemsManager* stations = InteractableItemsManager::instance.Get())
        stations->DisableAllItemsOfType(powerupType);
    _frame.TakeOut();
    // No callback is passed: the candy starts at once and does not wait for the view to arrive.
    if (eng::Transform* view = _cameraStartPosition.Get()) _glide.To(*view, kCameraIn);

    if (eng::ParticleSystem* smoke = _smokeParticles.Get()) smoke->Play();
    Invoke(&CottonCandyCart::StartMelody, kMelodyAfter);
    if (eng::AudioSource* hum = _machineWorking.Get()) hum->Play();
    if (!candy) {
        HandCottonCandyToPlayer();
        return;
    }
    eng::Tween::Kill(*candy);
    if (eng::Transform* start = _cottonCandyStartPosition.Get()) {
        candy->SetPosition(start->position());
        candy->SetLocalRotation(start->localRotation());
    }
    // The height is full from the start while width and depth are zero, so the candy swells
    // sideways until each axis reaches 0.6.
    candy->SetLocalScale({0.f, kCandySize, 0.f});
    std::vector<eng::Vector3> points;
    for (const auto& p : _path)
        if (eng::Transform* t = p.Get()) points.push_back(t->position());
    eng::Ref<CottonCandyCart> self(this);
    auto done = [self] {
        if (CottonCandyCart* cart = self.Get()) cart->HandCottonCandyToPlayer();
    };
    // Without a path the candy grows in place and the hand-over waits for the growth time. With
    // one, the end of the four passes decides when the hand-over comes, whether or not the growth
    // has finished.
    if (points.empty())
        eng::Tween::DelayedCall(kGrowSeconds, done, false);
    else
        eng::DOPath(*candy, points, PathSeconds(candy->position(), points, kPathSpeed))
            .SetEase(eng::Ease::Linear)
            .SetLoops(kPasses)
            .OnComplete(done);
    eng::DOScale(*candy, kCandySize, kGrowSeconds);
}

void CottonCandyCart::StartMelody() {
    if (eng::AudioSource* melody = _bgMelody.Get()) melody->Play();
}

// With a candy and an end point, StopPowerup follows 0.3 + 0.35 + 1.75 = 2.4 seconds after this
// call.
void CottonCandyCart::HandCottonCandyToPlayer() {
    eng::Ref<CottonCandyCart> self(this);
    eng::Tween::DelayedCall(kHandOverAfter, [self] {
        if (CottonCandyCart* cart = self.Get()) cart->HandOver();
    });
}

void CottonCandyCart::HandOver() {
    if (eng::ParticleSystem* smoke = _smokeParticles.Get()) smoke->Stop();
    eng::Ref<CottonCandyCart> self(this);
    // Shared by both ways out of HandOver, so the confetti and the timed stop also come when there
    // is nothing to move.
    auto handed = [self] {
        CottonCandyCart* cart = self.Get();
        if (!cart) return;
        EventManager::Sounds::PlaySoundOneShotEnum.RaiseIfHeard(SoundEffect::ActionPerformed, 1.f);
        PlayParticles(ParticleType::ConfettiCircle);
        // StopPowerup has two overloads; the cast picks the one without a parameter.
        cart->Invoke(static_cast<void (CottonCandyCart::*)()>(&CottonCandyCart::StopPowerup),
                     kStopAfterHandOver);
    };
    eng::Transform* candy = _cottonCandy.Get();
    eng::Transform* end = _cottonCandyEndPosition.Get();
    if (!candy || !end) {
        handed();
        return;
    }
    eng::DOMove(*candy, end->position(), kHandOverSeconds);
    // Move and turn last equally long, so the turn alone carries the callback for both.
    eng::DORotate(*candy, end->eulerAngles(), kHandOverSeconds).OnComplete(handed);
}

void CottonCandyCart::StopPowerup(PowerupType type) {
    if (type == powerupType) StopPowerup();
}

void CottonCandyCart::StopPowerup() {
    if (!_running || _ending) return;
    _ending = true;
    // Drops a melody start or timed stop still waiting, so the melody cannot begin after the scene
    // has ended.
    CancelInvoke();
    EnableWithDelay(powerupType, kStationsBackAfter);
    PlayClip(_deliciousClip, 1.f);
    if (eng::AudioSource* melody = _bgMelody.Get()) melody->Stop();
    if (eng::AudioSource* hum = _machineWorking.Get()) hum->Stop();
    if (eng::Transform* candy = _cottonCandy.Get()) {
        eng::Tween::Kill(*candy);
        candy->gameObject().SetActive(false);
    }
    eng::Ref<CottonCandyCart> self(this);
    // The frame and both flags are reset only when the view is home. Clearing _running earlier
    // would let a new start remember a camera pose from the middle of the glide.
    _glide.Back(kCameraOut, [self] {
        CottonCandyCart* cart = self.Get();
        if (!cart) return;
        cart->_frame.Restore();
        cart->_running = false;
        cart->_ending = false;
    });
}

void CottonCandyCart::Reflect(eng::FieldTable<CottonCandyCart>& f) {
    f.Add("powerupType", &CottonCandyCart::powerupType, PowerupType::CottonCandy)
        .Add("_cottonCandy", &CottonCandyCart::_cottonCandy)
        .Add("_cottonCandyStartPosition", &CottonCandyCart::_cottonCandyStartPosition)
        .Add("_cottonCandyEndPosition", &CottonCandyCart::_cottonCandyEndPosition)
        .Add("_cameraStartPosition", &CottonCandyCart::_cameraStartPosition)
        .Add("_path", &CottonCandyCart::_path)
        .Add("_smokeParticles", &CottonCandyCart::_smokeParticles)
        .Add("_bgMelody", &CottonCandyCart::_bgMelody)
        .Add("_machineWorking", &CottonCandyCart::_machineWorking)
        .Add("_deliciousClip", &CottonCandyCart::_deliciousClip);
}

}  // namespace game
