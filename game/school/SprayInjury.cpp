/*
 * Runs the spray treatment from StartInteraction, which unlocks the can and resets the wound, to
 * EndInteraction, which locks it and sends the tray for the can. Press and Release switch
 * isDragging; while it is set, FixedUpdate moves the can, casts the jet from the nozzle and passes
 * a hit through JetHit to Heal. The treatment ends either when Heal finds nothing left or when the
 * finger lifts with little enough remaining, and interactionActive keeps the second of these from
 * running the ending again.
 */
#include "game/school/SprayInjury.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/core/Reflection.h"
#include "engine/physics/Physics.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/time/tween/TransformTweens.h"
#include "engine/time/tween/Tween.h"
#include "game/school/UI_EmergencyNursing.h"

namespace game {

namespace {
constexpr float kTrayDelay = 0.25f;
constexpr float kTrayLowerSeconds = 0.4f;
constexpr float kTrayMoveSeconds = 0.5f;
constexpr float kCanHomeSeconds = 0.25f;
// Longer than kCanHomeSeconds, so the can is back on the tray before the tray sinks.
constexpr float kTrayAwayAfter = 0.5f;
constexpr float kHintSeconds = 1.f;
// A forward vector shorter than this is taken as zero, as normalizing it would divide by almost
// nothing.
constexpr float kShortAxis = 0.00001f;
}  // namespace

void SprayInjury::StartInteraction(InteractableNursing& controller, Callback onComplete) {
    link.Take(controller, std::move(onComplete));
    if (tray && _mesh)
        link.ShowSwipe(tray->transform().position(), _mesh->transform().position(), kHintSeconds);
    movementLocked = false;
    interactionActive = true;
    remainingInjury = injuryIntensity;
    if (eng::MeshRenderer* m = _mesh.Get()) {
        _runtimeFillMaterial = m->material();
        // Kept as the base for every later tint; Heal scales this colour rather than the current
        // one, so the steps don't compound.
        _woundColor = _runtimeFillMaterial->color;
    }
}

void SprayInjury::OnPointerDown(eng::PointerEventData&) {
    Press();
}

void SprayInjury::OnPointerUp(eng::PointerEventData&) {
    Release();
}

void SprayInjury::Press() {
    // Presses do nothing until StartInteraction clears the lock, and again once the treatment has
    // ended.
    if (movementLocked) return;
    EventManager::Haptics::PlayHaptic.Raise(GameHaptic::LightImpact);
    if (eng::ParticleSystem* p = sprayParticles.Get()) p->Play();
    if (eng::AudioSource* s = spraySound.Get()) s->Play();
    isDragging = true;
    _haptics.Start(*this);
    if (isFirstDrag) {
        isFirstDrag = false;
        HoldSpray();
    }
}

void SprayInjury::HoldSpray() {
    EventManager::TutorialOnboarding::HidePointer.Raise();
    eng::SceneObject* can = spray.Get();
    if (!can) return;
    // The can leaves its old parent before the tray is lowered, so it doesn't sink along with it.
    // This runs on the first press only; later presses find the can already free.
    can->transform().SetParent(transform().parent());
    if (eng::SceneObject* t = tray.Get())
        eng::DOLocalMoveY(t->transform(), kTrayDown, kTrayLowerSeconds).SetDelay(kTrayDelay);
    if (eng::Transform* hold = sprayHoldPos.Get()) can->transform().SetEulerAngles(hold->eulerAngles());
}

void SprayInjury::StopSpraying() {
    _haptics.Stop(*this);
    if (eng::AudioSource* s = spraySound.Get()) s->Pause();
    if (eng::ParticleSystem* p = sprayParticles.Get()) p->Stop();
    isDragging = false;
}

void SprayInjury::Release() {
    StopSpraying();
    // With an intensity of 10, lifting at 3 left (0.3) just pauses the spraying, while lifting at
    // 1.5 (0.15) finishes the treatment. The spraying has stopped by then in either case.
    // injuryIntensity is the divisor and must be above zero.
    if (movementLocked || remainingInjury / injuryIntensity > kReleaseShare) return;
    link.Progress(1.f);
    // Up to a fifth of the wound's tint can still be showing here, so it is cleared outright.
    if (_runtimeFillMaterial) _runtimeFillMaterial->color = {0.f, 0.f, 0.f, 0.f};
    EndInteraction();
}

void SprayInjury::LockSpray() {
    // Release has to come before the lock: it returns early once movementLocked is set, and a
    // nearly healed wound would then not be finished.
    Release();
    movementLocked = true;
}

void SprayInjury::FixedUpdate() {
    if (!isDragging || movementLocked) return;
    eng::SceneObject* can = spray.Get();
    eng::Vector3 hit;
    // The can moves before the nozzle is read, so the jet of a nozzle attached to it starts from
    // the new position. If the finger's ray misses, the can stays put but the jet is still cast.
    if (can && link.PointerHit(static_cast<uint32_t>(surfaceLayers), kCanRayDistance, hit))
        can->transform().SetPosition(hit + eng::Vector3{0.f, kCanAboveHit, 0.f});
    eng::Transform* nozzle = nosslePoint.Get();
    if (!nozzle) return;
    eng::Vector3 dir = nozzle->forward();
    dir = glm::length(dir) < kShortAxis ? eng::Vector3{0.f} : glm::normalize(dir);
    eng::RaycastHit jet;
    if (!eng::Physics::Raycast(nozzle->position(), dir, jet, kJetDistance, static_cast<uint32_t>(jetLayers)))
        return;
    JetHit(jet.point);
}

void SprayInjury::JetHit(eng::Vector3 point) {
    if (eng::SceneObject* p = pointer.Get()) p->transform().SetPosition(point);
    eng::MeshRenderer* wound = _mesh.Get();
    // The reach is measured from the wound's origin, not its surface, so a hit farther than 0.02
    // from that point moves the pointer but heals nothing.
    if (wound && glm::distance(point, wound->transform().position()) <= kWoundReach) Heal();
}

void SprayInjury::Heal() {
    // Reached when the finger stays down to the end: an intensity of 10 takes about 200 healing
    // steps of 0.05, and the next contact ends the treatment.
    if (remainingInjury <= 0.f) return EndInteraction();
    remainingInjury -= kHealPerStep;
    // After 50 steps 7.5 of 10 is left, so healed is 0.25 and the wound keeps three quarters of
    // its colour.
    const float healed = (injuryIntensity - remainingInjury) / injuryIntensity;
    const float t = std::clamp(healed, 0.f, 1.f);
    // The heal tints the wound's own colour; an authored white wound fades exactly to (1 - t) grey.
    if (_runtimeFillMaterial) _runtimeFillMaterial->color = _woundColor * (1.f - t);
    link.Progress(healed);
}

void SprayInjury::EndInteraction() {
    // Heal can end the treatment while the finger is still down; the flag keeps a second call from
    // repeating the sound and the tray's trip.
    if (!interactionActive) return;
    interactionActive = false;
    EventManager::Sounds::PlaySoundOneShotEnum.Raise(SoundEffect::XpLevelUp, 1.f);
    if (eng::ParticleSystem* p = particles.Get()) p->Play();
    if (eng::SceneObject* p = pointer.Get()) p->SetActive(false);
    StopSpraying();
    movementLocked = true;
    if (eng::SceneObject* t = tray.Get()) {
        eng::Ref<SprayInjury> self = this;
        eng::DOLocalMoveY(t->transform(), kTrayUp, kTrayMoveSeconds).OnComplete([self] {
            if (!self || !self->tray || !self->spray) return;
            eng::Transform& can = self->spray->transform();
            // Back under the tray, so that the can rides down with it. The move home uses world
            // positions, which works because the tray rests for kTrayAwayAfter first.
            can.SetParent(&self->tray->transform());
            if (eng::Transform* home = self->sprayPlacePos.Get()) {
                eng::DOMove(can, home->position(), kCanHomeSeconds);
                eng::DORotate(can, home->eulerAngles(), kCanHomeSeconds, eng::RotateMode::Fast);
            }
            eng::DOLocalMoveY(self->tray->transform(), kTrayDown, kTrayMoveSeconds).SetDelay(kTrayAwayAfter);
        });
    }
    // Outside the tray block, so the cure follows even without a tray. With one, rising, resting
    // and sinking take 0.5 + 0.5 + 0.5 seconds, less than kCureAfter.
    link.CureAfter(*this, kCureAfter);
}

void SprayInjury::Reflect(eng::FieldTable<SprayInjury>& f) {
    f.Add("_injuryType", &SprayInjury::_injuryType, InjuryType::Spray)
        .Add("particles", &SprayInjury::particles)
        .Add("_mesh", &SprayInjury::_mesh)
        .Add("injuryIntensity", &SprayInjury::injuryIntensity, 10.f)
        .Add("remainingInjury", &SprayInjury::remainingInjury, 10.f)
        .Add("tray", &SprayInjury::tray)
        .Add("spray", &SprayInjury::spray)
        .Add("sprayHoldPos", &SprayInjury::sprayHoldPos)
        .Add("sprayPlacePos", &SprayInjury::sprayPlacePos)
        .Add("nosslePoint", &SprayInjury::nosslePoint)
        .Add("sprayParticles", &SprayInjury::sprayParticles)
        .Add("pointer", &SprayInjury::pointer)
        .Add("spraySound", &SprayInjury::spraySound)
        .Add("surfaceLayers", &SprayInjury::surfaceLayers, 0)
        .Add("jetLayers", &SprayInjury::jetLayers, 0);
}

}  // namespace game
