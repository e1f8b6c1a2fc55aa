#include "game/player/PlayerLook.h"

#include "engine/core/Transform.h"
#include "engine/time/tween/TransformTweens.h"
#include "game/framework/GameManager.h"
#include "game/framework/PlayerReferenceManager.h"
#include "game/player/MovementController.h"

namespace game {

namespace {
constexpr float kZeroDirection = 0.00001f;

// The yaw and pitch of the rotation that looks along `direction`; a near-zero direction looks nowhere.
eng::Vector3 LookAngles(eng::Vector3 direction) {
    if (glm::length(direction) < kZeroDirection) return eng::Vector3{0.f};
    return eng::ToEuler(eng::LookRotation(glm::normalize(direction)));
}
}  // namespace

void PlayerLook::LookAtTarget(eng::Vector3 target, float seconds, std::function<void()> onComplete,
                              float pitchSeconds) {
    GameManager* gm = GameManager::Instance();
    PlayerReferenceManager* refs = gm ? gm->PlayerReferenceManager.Get() : nullptr;
    MovementController* body = refs ? refs->playerMovement.Get() : nullptr;
    if (!body) {
        if (onComplete) onComplete();
        return;
    }
    eng::Transform& b = body->transform();
    eng::DORotate(b, {0.f, LookAngles(target - b.position()).y, 0.f}, seconds);
    eng::Transform* pivot = b.childCount() > 0 ? b.GetChild(0) : nullptr;
    if (!pivot) {
        if (onComplete) onComplete();
        return;
    }
    const eng::Vector3 local = pivot->localEulerAngles();
    auto pitch = eng::DOLocalRotate(*pivot, {LookAngles(target - pivot->position()).x, local.y, local.z},
                                    pitchSeconds);
    if (onComplete) pitch.OnComplete(std::move(onComplete));
}

}  // namespace game
