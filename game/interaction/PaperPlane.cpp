/*
 * Runs a plane's trip from the hand through a stepped glide to the wait before it goes home. A
 * drop detaches the plane and starts a routine that pushes the body every 0.1 s. The _flying flag
 * ties the parts together: the routine raises it, and a collision or a reset lowers it, after
 * which the routine ends at its next wake-up.
 */
#include "game/interaction/PaperPlane.h"

#include "engine/core/Reflection.h"
#include "engine/core/World.h"
#include "engine/time/tween/TransformTweens.h"
#include "game/framework/EventManager.h"

namespace game {

namespace {
// The glide: a push along the nose with a little lift, a roll early on, and gravity for the second half.
constexpr float kPushForward = 0.75f;
constexpr eng::Vector3 kLift{0.f, 0.1f, 0.f};
constexpr eng::Vector3 kRoll{0.5f, 0.f, 0.5f};
// Steps are 0.1 s apart, so steps 9 to 11 give three torque pushes, about 0.9 to 1.1 s into the
// glide.
constexpr int kRollFirstStep = 9;
constexpr int kRollLastStep = 11;
constexpr int kGravityStep = 21;
}  // namespace

void PaperPlane::OnPickUp(eng::Transform& hand) {
    GenericBasePickable::OnPickUp(hand);
    SetTrails(false);
    std::optional<eng::SceneObject*> panel =
        EventManager::UI::OpenPanel.Raise(UIPanels::UI_PaperPlane, CanvasType::ScreenSpace);
    _panel = panel ? *panel : nullptr;
    if (eng::SceneObject* p = _panel.Get())
        if (auto* ui = p->GetComponent<IPaperPlanePanel>()) ui->Init(*this);
}

void PaperPlane::OnDrop() {
    LeaveHand();
    EventManager::Interactions::EmptyHand.Raise();
    transform().SetParent(nullptr, true);
    ResetLayer();
    if (experienceObj == ExperienceType::OnDrop)
        EventManager::Experience::AddDropUpExperience.Raise(ItemType());
    // Must come before StartRoutine: it ends a glide left from an earlier drop, and in the other
    // order it would stop the new one too.
    StopAllRoutines();
    StartRoutine(Fly());
    if (eng::SceneObject* p = _panel.Get()) world().Destroy(p);
    _panel = nullptr;
}

eng::Routine PaperPlane::Fly() {
    _flying = true;
    _step = 0;
    SetTrails(true);
    EventManager::Sounds::PlaySoundOneShotEnum.Raise(SoundEffect::Swoosh, 1.f);
    isDropped = true;
    eng::Rigidbody* body = rb.Get();
    if (body) {
        body->collisionDetectionMode = eng::CollisionDetectionMode::Continuous;
        body->isKinematic = false;
        body->useGravity = false;
    }
    if (auto* c = collider.Get()) c->SetEnabled(true);
    eng::DOScale(transform(), authoredScale(), kGrowSeconds);
    for (_step = 1; _step <= kFlightSteps; ++_step) {
        co_await eng::Seconds(kStepSeconds);
        // The flag may have dropped during the wait. Leaving here skips the timer start below,
        // which Land has already done after a collision.
        if (!_flying) co_return;
        // The body is fetched again after each wait, since it can be destroyed while the routine
        // is suspended.
        if (body = rb.Get(); !body) co_return;
        body->AddForce(transform().forward() * kPushForward + kLift);
        if (_step >= kRollFirstStep && _step <= kRollLastStep) body->AddTorque(kRoll);
        if (_step >= kGravityStep) body->useGravity = true;
    }
    _flying = false;
    StartReturnTimer();
}

void PaperPlane::OnCollisionEnter(const eng::Collision&) {
    // Only the first hit of a glide lands the plane; later bumps find the flag down and do not
    // start the timer again.
    if (_flying) Land();
}

void PaperPlane::Land() {
    _flying = false;
    if (eng::Rigidbody* body = rb.Get()) body->useGravity = true;
    StartReturnTimer();
}

void PaperPlane::ResetObject() {
    _flying = false;
    GenericBasePickable::ResetObject();
    if (eng::Rigidbody* body = rb.Get()) body->useGravity = true;
    SetTrails(false);
}

void PaperPlane::SetTrails(bool on) {
    for (auto& t : trails)
        if (eng::TrailRenderer* r = t.Get()) r->emitting = on;
}

void PaperPlane::Reflect(eng::FieldTable<PaperPlane>& f) {
    f.Add("trails", &PaperPlane::trails);
}

}  // namespace game
