/*
 * Each frame turns a held pointer into two raycasts. The first goes from the camera through the
 * pointer to find the board and moves the duster towards that spot; the second goes from the
 * duster itself and decides where the board is erased. Sound and haptics start after a successful
 * erase and are both stopped on release or disable. Completion of a board arrives through a static
 * event and hides the duster.
 */
#include "game/school/TextureDetection.h"

#include <algorithm>

#include "engine/core/Reflection.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/time/Time.h"
#include "game/player/ActivityHandBack.h"
#include "game/school/EraseController.h"
#include "game/school/PrimaryPointer.h"

namespace game {

namespace {
constexpr float kPointerReach = 100.f;
constexpr float kWipeReach = 1.f;
}  // namespace

void TextureDetection::OnEnable() {
    EraseController::OnCompleted.Attach(this, &TextureDetection::OnBoardCompleted);
}

// Sound and haptics are stopped here because Update no longer runs to notice the release.
void TextureDetection::OnDisable() {
    EraseController::OnCompleted.Detach(this, &TextureDetection::OnBoardCompleted);
    _hapticsRoutine.Stop(*this);
    SetSound(false);
}

void TextureDetection::Start() {
    // A camera set beforehand wins; the main camera is the last resort when there is no player
    // camera.
    if (!_cam) _cam = ActivityHandBack::PlayerCamera();
    if (!_cam) _cam = eng::Camera::main();
}

void TextureDetection::SetSound(bool on) {
    // Update calls this repeatedly, so the object is touched only when its state really changes.
    if (eng::SceneObject* s = eraseSound.Get(); s && s->activeSelf() != on) s->SetActive(on);
}

void TextureDetection::Follow(eng::Vector3 worldPoint) {
    eng::Transform* duster = _duster.Get();
    if (!duster) return;
    eng::Transform* frame = duster->parent();
    // The smoothing works in the space of the duster's parent, so the fixed depth stays right when
    // that parent moves or turns.
    eng::Vector3 local = frame ? frame->InverseTransformPoint(worldPoint) : worldPoint;
    eng::Vector3 goal{local.x + _dusterOffset.x, local.y + _dusterOffset.y, zPosition + _dusterOffset.z};
    // The share of the remaining distance covered this frame: at 20 per second and 0.02 s it is
    // 0.4. The clamp keeps a long frame from overshooting the goal.
    float k = std::clamp(eng::Time::deltaTime() * _smoothSpeed, 0.f, 1.f);
    eng::Vector3 from = duster->localPosition();
    duster->SetLocalPosition(from + (goal - from) * k);
}

void TextureDetection::Update() {
    PrimaryPointer pointer = PrimaryPointer::Read();
    if (!pointer.held) {
        SetSound(false);
        _hapticsRoutine.Stop(*this);
        return;
    }
    eng::Camera* cam = _cam.Get();
    if (!cam) return;
    eng::RaycastHit hit;
    eng::Ray ray = cam->ScreenPointToRay({pointer.position.x, pointer.position.y, 0.f});
    if (!eng::Physics::Raycast(ray, hit, kPointerReach, static_cast<uint32_t>(targetLayer))) {
        SetSound(false);
        return;
    }
    EraseController* board =
        hit.collider ? hit.collider->gameObject().GetComponent<EraseController>() : nullptr;
    if (!board) return;
    // Moves the duster before the second ray is cast, so the wipe starts from this frame's
    // position.
    Follow(hit.point);

    eng::Transform* duster = _duster.Get();
    eng::Transform* ahead = _dusterForward.Get();
    if (!duster || !ahead) return;
    eng::Vector3 dir = ahead->position() - duster->position();
    // The two points may coincide, and a plain normalisation would then divide by zero.
    dir = eng::SafeNormalize(dir);
    eng::RaycastHit touch;
    if (!eng::Physics::Raycast(duster->position(), dir, touch, kWipeReach,
                               static_cast<uint32_t>(targetLayer)))
        return;
    // Erases at the duster's own hit, which trails the finger while the duster catches up.
    board->Erase(touch);
    SetSound(true);
    _hapticsRoutine.Start(*this);
}

void TextureDetection::OnBoardCompleted() {
    if (eng::Transform* d = _duster.Get()) d->gameObject().SetActive(false);
}

void TextureDetection::Reflect(eng::FieldTable<TextureDetection>& f) {
    f.Add("_cam", &TextureDetection::_cam)
        .Add("_smoothSpeed", &TextureDetection::_smoothSpeed, 20.f)
        .Add("targetLayer", &TextureDetection::targetLayer, 0)
        .Add("zPosition", &TextureDetection::zPosition, 0.f)
        .Add("eraseSound", &TextureDetection::eraseSound)
        .Add("_duster", &TextureDetection::_duster)
        .Add("_dusterForward", &TextureDetection::_dusterForward)
        .Add("_dusterOffset", &TextureDetection::_dusterOffset, eng::Vector3{0.f});
}

}  // namespace game
