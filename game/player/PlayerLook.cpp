/*
 * Turns the player toward a world point with two separate tweens, yaw on the body and pitch on the
 * camera. Both objects are looked up through the game manager on each call, and a missing one
 * leaves out its part of the turn. The pitch tween also carries the completion callback and keeps
 * the camera look's stored angle in step.
 */
#include "game/player/PlayerLook.h"

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/time/tween/TransformTweens.h"
#include "game/framework/GameManager.h"
#include "game/framework/PlayerReferenceManager.h"
#include "game/player/CameraLook.h"
#include "game/player/MovementController.h"

namespace game {

namespace {
constexpr float kZeroDirection = 0.00001f;

// The yaw and pitch of the rotation that looks along `direction`; a near-zero direction looks nowhere.
eng::Vector3 LookAngles(eng::Vector3 direction) {
    // Normalising a zero-length vector would divide by zero, so a target at the viewer's own
    // position gives zero angles.
    if (glm::length(direction) < kZeroDirection) return eng::Vector3{0.f};
    return eng::ToEuler(eng::LookRotation(glm::normalize(direction)));
}

PlayerReferenceManager* Refs() {
    GameManager* gm = GameManager::Instance();
    return gm ? gm->PlayerReferenceManager.Get() : nullptr;
}
}  // namespace

eng::Transform* PlayerLook::PitchTransform() {
    PlayerReferenceManager* refs = Refs();
    eng::Camera* camera = refs ? refs->mainCamera.Get() : nullptr;
    return camera ? &camera->transform() : nullptr;
}

PlayerLook::Turn PlayerLook::LookAtTarget(eng::Vector3 target, float seconds,
                                          std::function<void()> onComplete, float pitchSeconds) {
    PlayerReferenceManager* refs = Refs();
    MovementController* body = refs ? refs->playerMovement.Get() : nullptr;
    eng::Transform* view = PitchTransform();
    Turn turn;
    if (body) {
        eng::Transform& b = body->transform();
        turn.yaw = eng::DORotate(b, {0.f, LookAngles(target - b.position()).y, 0.f}, seconds);
    }
    // If only the camera is missing, the body's turn has already started and goes on after the
    // callback has run.
    if (!body || !view) {
        if (onComplete) onComplete();
        return turn;
    }
    // Yaw and roll are read once, so the tween's end value repeats them and only the pitch
    // changes.
    const eng::Vector3 local = view->localEulerAngles();
    turn.pitch =
        eng::DOLocalRotate(*view, {LookAngles(target - view->position()).x, local.y, local.z}, pitchSeconds);
    // The camera look writes its own pitch onto the camera every frame it has input: it follows the turn
    // instead of snapping the view back.
    eng::Ref<CameraLook> look(body->gameObject().GetComponentInChildren<CameraLook>(true));
    eng::Ref<eng::Transform> viewRef(view);
    // The callback holds references and resolves them on each update, so an object destroyed
    // during the turn is skipped.
    turn.pitch.OnUpdate([look, viewRef] {
        CameraLook* l = look.Get();
        eng::Transform* v = viewRef.Get();
        if (l && v) l->m_VerticalRot = CameraLook::NormalizeAngle(v->localEulerAngles().x);
    });
    if (onComplete) turn.pitch.OnComplete(std::move(onComplete));
    return turn;
}

}  // namespace game
