/*
 * Decides when a pin is down and takes it off the lane. Score is reached from the lane-end trigger
 * or from CheckFallState after the shot, and isScored makes the two count once between them until
 * ResetPin clears it. Collisions with the ball or other pins only ask the arena for a sound.
 */
#include "game/powerups/BowlingPin.h"

#include <cmath>

#include "engine/core/Reflection.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/time/Time.h"
#include "game/powerups/BowlingArena.h"
#include "game/powerups/BowlingBall.h"

namespace game::bowling {

float Pin::SignedAngle(float degrees) {
    float a = std::fmod(degrees, 360.f);
    if (a > 180.f) a -= 360.f;
    if (a < -180.f) a += 360.f;
    return a;
}

bool Pin::IsTilted(eng::Vector3 euler) {
    // Turning about y is ignored, as the pin is still upright. An angle of 350 is a lean of 10,
    // not over the limit; 345 is a lean of 15 and counts as knocked.
    return std::fabs(SignedAngle(euler.x)) > KnockedTilt || std::fabs(SignedAngle(euler.z)) > KnockedTilt;
}

void Pin::Awake() {
    _position = transform().localPosition();
    lastTime = eng::Time::time();
}

void Pin::Score() {
    // A counted pin rolling back into the lane's end must not count a second time in the frame.
    if (isScored) return;
    isScored = true;
    BowlingArena::OnPinHit.RaiseIfHeard();
}

bool Pin::CheckFallState() {
    // Pins counted at the lane's end are hidden here, after the shot, not when they were counted.
    if (isScored) {
        Hide();
        return true;
    }
    const eng::Vector3 euler = transform().localEulerAngles();
    angle = {SignedAngle(euler.x), SignedAngle(euler.z)};
    if (!IsTilted(euler)) return false;
    Score();
    Hide();
    return true;
}

void Pin::ResetPin() {
    hitCount = 0;
    isScored = false;
    // The pose is set before Show turns physics back on.
    transform().SetLocalPosition(_position);
    transform().SetLocalEulerAngles({0.f, 0.f, 0.f});
    Show();
}

void Pin::Hide() {
    // Kinematic first, so the pin does not fall once its colliders are off.
    if (eng::Rigidbody* rb = _rb.Get()) rb->isKinematic = true;
    for (eng::Collider* c : {_collider.Get(), _collider2.Get()})
        if (c) c->SetEnabled(false);
    if (eng::MeshRenderer* m = _mesh.Get()) m->SetEnabled(false);
}

void Pin::Show() {
    if (eng::Rigidbody* rb = _rb.Get()) {
        rb->isKinematic = false;
        rb->SetVelocity({0.f, 0.f, 0.f});
        rb->SetAngularVelocity({0.f, 0.f, 0.f});
    }
    for (eng::Collider* c : {_collider.Get(), _collider2.Get()})
        if (c) c->SetEnabled(true);
    if (eng::MeshRenderer* m = _mesh.Get()) m->SetEnabled(true);
}

void Pin::OnCollisionEnter(const eng::Collision& collision) {
    eng::SceneObject* other = collision.gameObject;
    if (!other || (!other->GetComponentInParent<BowlingBall>() && !other->GetComponentInParent<Pin>()))
        return;
    const float now = eng::Time::time();
    if (now - lastTime < SoundGap) return;
    lastTime = now;
    // Clip index and volume both follow hitCount: full volume, then 1/2, then 1/3. The count goes
    // on even if the arena drops the sound.
    BowlingArena::PlayHitSound.RaiseIfHeard(hitCount, 1.f / static_cast<float>(hitCount + 1));
    hitCount += 1;
}

void Pin::Reflect(eng::FieldTable<Pin>& f) {
    f.Add("_rb", &Pin::_rb)
        .Add("_mesh", &Pin::_mesh)
        .Add("_collider", &Pin::_collider)
        .Add("_collider2", &Pin::_collider2);
}

}  // namespace game::bowling
