/*
 * Stages a drone's arrival and departure as chained tweens. Run moves and turns the player, and
 * the end of the turn starts the camera tilt, the sound and the drone's flight together. Depart is
 * independent of the player and switches the drone off at the end. Objects used after a wait are
 * held by Ref and looked up again, since they may be gone by then.
 */
#include "game/household/DroneApproach.h"

#include <utility>

#include "engine/audio/AudioClip.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/time/tween/TransformTweens.h"
#include "game/framework/EventManager.h"
#include "game/framework/GameManager.h"

namespace game {

namespace {

eng::PathOptions StraightLocal() {
    eng::PathOptions o;
    o.type = eng::PathType::Linear;
    o.local = true;
    return o;
}

void FlyIn(eng::Transform& drone, const std::vector<eng::Vector3>& path, float seconds,
           std::function<void()> onArrived) {
    drone.gameObject().SetActive(true);
    if (path.empty()) {
        if (onArrived) onArrived();
        return;
    }
    // Placed on the first point before the tween starts, so the drone does not fly in from
    // wherever it was last left.
    drone.SetLocalPosition(path.front());
    eng::DOPath(drone, path, seconds, StraightLocal())
        .SetEase(eng::Ease::OutQuad)
        .OnComplete(std::move(onArrived));
}

}  // namespace

void DroneApproach::Run(const eng::Transform& pad, eng::Transform& drone,
                        const std::vector<eng::Vector3>& path, const std::shared_ptr<eng::AudioClip>& sound,
                        Timing timing, std::function<void()> onArrived) {
    GameManager* gm = GameManager::Instance();
    PlayerReferenceManager* refs = gm ? gm->PlayerReferenceManager.Get() : nullptr;
    if (!refs) {
        if (onArrived) onArrived();
        return;
    }
    eng::Transform& root = refs->transform();
    // The root sits at the scene root, so its local z is a world z.
    const eng::Vector3 at = pad.position();
    eng::DOMoveX(root, at.x, kMoveSeconds);
    eng::DOLocalMoveZ(root, at.z, kMoveSeconds);
    eng::Ref<eng::Transform> droneRef(&drone);
    eng::Ref<eng::Camera> cameraRef = refs->mainCamera;
    // The path, sound and timing are copied because the turn ends after Run has returned. The
    // lambda is mutable so that it can move onArrived on to FlyIn.
    auto turned = [droneRef, cameraRef, path, sound, timing, onArrived = std::move(onArrived)]() mutable {
        eng::Transform* d = droneRef.Get();
        if (!d) return;
        if (eng::Camera* cam = cameraRef.Get()) {
            eng::Ref<eng::Transform> camT(&cam->transform());
            // The tilt down waits for the tilt up. With followSeconds at 2 the view settles 0.35 +
            // 0.5 + 2 = 2.85 seconds after Run, while the drone has been flying since 0.35.
            eng::DOLocalRotate(cam->transform(), {kLookUpPitch, 0.f, 0.f}, kLookUpSeconds)
                .OnComplete([camT, timing] {
                    if (eng::Transform* c = camT.Get())
                        eng::DOLocalRotate(*c, {kLookDownPitch, 0.f, 0.f}, timing.followSeconds);
                });
        }
        if (sound) EventManager::Sounds::PlaySoundOneShotClip.Raise(sound, 1.f);
        FlyIn(*d, path, timing.approachSeconds, std::move(onArrived));
    };
    eng::DOLocalRotate(root, {0.f, 180.f, 0.f}, kTurnSeconds).OnComplete(std::move(turned));
}

void DroneApproach::Depart(eng::Transform& drone, const std::vector<eng::Vector3>& path, float delay,
                           float seconds, std::function<void()> onGone) {
    eng::Ref<eng::Transform> droneRef(&drone);
    auto gone = [droneRef, onGone = std::move(onGone)] {
        // The callback runs while the drone is still active; the drone is looked up afterwards, in
        // case the callback destroyed it.
        if (onGone) onGone();
        if (eng::Transform* d = droneRef.Get()) d->gameObject().SetActive(false);
    };
    // With no path just the delay counts: a delay of 2 and seconds of 3 end after 2 seconds here,
    // but after 5 with a path.
    if (path.empty()) {
        eng::Tween::DelayedCall(delay, std::move(gone), false);
        return;
    }
    eng::DOPath(drone, path, seconds, StraightLocal()).SetDelay(delay).OnComplete(std::move(gone));
}

}  // namespace game
