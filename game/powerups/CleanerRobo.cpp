/*
 * Runs the robot's round as a chain of tweens: StartPowerup disables the stations of its type and
 * plays the pop-up, the pop-up's end calls Drive, and the path's end calls StopPowerup. Awake
 * stores the robot's placed pose, and each start with a robot returns to it. Without a robot or
 * path points the chain goes straight to StopPowerup, so the stations are still asked back.
 */
#include "game/powerups/CleanerRobo.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "engine/time/tween/TransformTweens.h"
#include "engine/time/tween/Tween.h"
#include "game/minigames/InteractableItemsManager.h"
#include "game/minigames/PowerupDispatch.h"
#include "game/powerups/PowerupSupport.h"
#include "game/powerups/SceneCues.h"

namespace game {

void CleanerRobo::Awake() {
    if (eng::Transform* robo = _robo.Get()) {
        _startPosition = robo->position();
        _startRotation = robo->rotation();
    }
}

void CleanerRobo::OnEnable() {
    AttachPowerup(this, true);
}

void CleanerRobo::OnDisable() {
    DetachPowerup(this, true);
}

void CleanerRobo::StartPowerup(PowerupType type) {
    if (type != powerupType) return;
    eng::Transform* robo = _robo.Get();
    // A second grant starts the round again from the robot's own place.
    _running = true;
    if (InteractableItemsManager* stations = InteractableItemsManager::instance.Get())
        stations->DisableAllItemsOfType(powerupType);
    if (!robo) {
        StopPowerup();
        return;
    }
    // Tweens left from an earlier grant would move the robot away from the pose set next.
    eng::Tween::Kill(*robo);
    robo->SetPosition(_startPosition);
    robo->SetRotation(_startRotation);
    robo->SetLocalScale(eng::Vector3{0.f});
    robo->gameObject().SetActive(true);
    PlayParticles(ParticleType::ConfettiCircle);
    eng::Ref<CleanerRobo> self(this);
    // The robot is the sequence's target, so Kill(*robo) can find it. Rise and growth run
    // together, then spin, then sink: 0.5 + 0.3 + 0.5 = 1.3 seconds until Drive. The relative
    // moves add up to 0.75 - 0.95 = -0.2, so the drive begins slightly below the start pose.
    eng::Tween::Sequence()
        .SetTarget(*robo)
        .Append(eng::DOMoveY(*robo, kRise, kRiseSeconds).SetRelative())
        .Join(eng::DOScale(*robo, 1.f, kGrowSeconds).SetEase(eng::Ease::OutBack))
        .Append(eng::DOLocalRotate(*robo, eng::Vector3{0.f, 360.f, 0.f}, kSpinSeconds,
                                   eng::RotateMode::LocalAxisAdd))
        .Append(eng::DOMoveY(*robo, -kSink, kSinkSeconds).SetRelative())
        .OnComplete([self] {
            if (CleanerRobo* r = self.Get()) r->Drive();
        });
}

void CleanerRobo::Drive() {
    if (eng::AudioSource* audio = _audio.Get()) audio->Play();
    eng::Transform* robo = _robo.Get();
    std::vector<eng::Vector3> points;
    // Empty path entries are skipped; the round uses the points that remain.
    for (const auto& p : _path)
        if (eng::Transform* t = p.Get()) points.push_back(t->position());
    if (!robo || points.empty()) {
        StopPowerup();
        return;
    }
    eng::Ref<CleanerRobo> self(this);
    eng::DOPath(*robo, points, PathSeconds(robo->position(), points, kSpeed), {.lookAhead = kLookAhead})
        .SetEase(eng::Ease::Linear)
        .OnComplete([self] {
            if (CleanerRobo* r = self.Get()) r->StopPowerup();
        });
}

void CleanerRobo::StopPowerup(PowerupType type) {
    if (type == powerupType) StopPowerup();
}

void CleanerRobo::StopPowerup() {
    _running = false;
    EnableWithDelay(powerupType, kStationsBackAfter);
    if (eng::AudioSource* audio = _audio.Get()) audio->Stop();
    // A stop in mid-round must end the tweens too, or they would keep moving the hidden robot.
    if (eng::Transform* robo = _robo.Get()) {
        eng::Tween::Kill(*robo);
        robo->gameObject().SetActive(false);
    }
}

void CleanerRobo::Reflect(eng::FieldTable<CleanerRobo>& f) {
    f.Add("powerupType", &CleanerRobo::powerupType, PowerupType::CleanerRobo)
        .Add("_robo", &CleanerRobo::_robo)
        .Add("_path", &CleanerRobo::_path)
        .Add("_audio", &CleanerRobo::_audio);
}

}  // namespace game
