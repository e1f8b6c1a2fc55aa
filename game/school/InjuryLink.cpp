/*
 * Carries a treatment from its start to the cure for the injury that holds the link. Take has to
 * come first, because it stores the camera, panel and callback that the other steps work from.
 * Without a camera the swipe and the pointer test are skipped, and without a panel so is the
 * progress. CureAfter closes the treatment: it passes the callback to a delayed call and then
 * destroys the injury object.
 */
#include "game/school/InjuryLink.h"

#include "engine/core/Behaviour.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/time/tween/Tween.h"
#include "game/school/InteractableNursing.h"
#include "game/school/PrimaryPointer.h"
#include "game/school/UI_EmergencyNursing.h"

namespace game {

void InjuryLink::Take(InteractableNursing& controller, Callback onComplete) {
    onStudentCured = std::move(onComplete);
    nursingCamera = controller.nursingCamera;
    uiPanel = controller.uiPanel;
}

void InjuryLink::Progress(float value) const {
    if (UI_EmergencyNursing* panel = uiPanel.Get()) panel->UpdateProgress(value);
}

void InjuryLink::ShowSwipe(eng::Vector3 from, eng::Vector3 to, float seconds) const {
    eng::Camera* cam = nursingCamera.Get();
    if (!cam) return;
    const eng::Vector3 a = cam->WorldToViewportPoint(from);
    const eng::Vector3 b = cam->WorldToViewportPoint(to);
    EventManager::TutorialOnboarding::ShowPointerSwipe3D.Raise({a.x, a.y}, {b.x, b.y}, seconds);
}

bool InjuryLink::PointerHit(uint32_t layers, float maxDistance, eng::Vector3& point) const {
    eng::Camera* cam = nursingCamera.Get();
    if (!cam) return false;
    const PrimaryPointer pointer = PrimaryPointer::Read();
    eng::RaycastHit hit;
    // On a miss `point` keeps the caller's value, so it may be read only after a true result.
    if (!eng::Physics::Raycast(cam->ScreenPointToRay({pointer.position.x, pointer.position.y, 0.f}), hit,
                               maxDistance, layers))
        return false;
    point = hit.point;
    return true;
}

void InjuryLink::CureAfter(eng::Behaviour& injury, float seconds) {
    eng::Ref<eng::Behaviour> self = &injury;
    // With the callback taken out of the member, a second call finds none to run. The explicit
    // null ensures this whatever the move leaves behind.
    Callback cured = std::move(onStudentCured);
    onStudentCured = nullptr;
    eng::Tween::DelayedCall(seconds, [self, cured] {
        if (!self) return;
        // The callback runs before the destruction is asked for, so the order of these two lines
        // matters.
        if (cured) cured();
        self->world().Destroy(&self->gameObject());
    }).SetTarget(injury);
}

void InjuryLink::Success(eng::ParticleSystem* effect) {
    EventManager::Sounds::PlaySoundOneShotEnum.Raise(SoundEffect::Success2, 1.f);
    EventManager::Haptics::PlayHaptic.Raise(GameHaptic::Success);
    if (effect) effect->Play();
}

}  // namespace game
