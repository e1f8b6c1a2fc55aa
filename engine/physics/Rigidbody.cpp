/*
 * Collects what callers ask of a body between physics steps. Setters and force calls only write
 * pending fields and flags, which PhysicsWorld, as a friend, can reach; enabling and disabling
 * register the body there. Calls that change motion also wake it, so they cancel an earlier Sleep.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/core/StructureVersion.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/time/Time.h"

namespace eng {

void Rigidbody::OnEnable() {
    StructureVersion::Bump();
    world().System<PhysicsWorld>().Register(*this);
}

void Rigidbody::OnDisable() {
    StructureVersion::Bump();
    if (auto* pw = world().TrySystem<PhysicsWorld>()) pw->Unregister(*this);
}

void Rigidbody::SetVelocity(Vector3 v) {
    _velocity = v;
    _velocitySet = true;
    // Drops velocity changes added before this call, while later ones still add to the new value.
    // Pending forces stay.
    _deltaV = Vector3{0.f};
    WakeUp();
}

void Rigidbody::SetAngularVelocity(Vector3 w) {
    _angularVelocity = w;
    _angularVelocitySet = true;
    _deltaW = Vector3{0.f};
    _torqueImpulse = Vector3{0.f};
    WakeUp();
}

void Rigidbody::AddForce(Vector3 force, ForceMode mode) {
    // A mass of zero or less counts as 1, which keeps the division below finite. With mass 2, an
    // Impulse of 10 adds 5 m/s and an Acceleration of 3 adds 6 N.
    float m = mass > 0.f ? mass : 1.f;
    switch (mode) {
        case ForceMode::Force:
            _force += force;
            break;
        case ForceMode::Acceleration:
            _force += force * m;
            break;
        case ForceMode::Impulse:
            _deltaV += force / m;
            break;
        case ForceMode::VelocityChange:
            _deltaV += force;
            break;
    }
    WakeUp();
}

void Rigidbody::AddTorque(Vector3 torque, ForceMode mode) {
    // Torque impulses need the inertia tensor, so the world converts them at the step.
    switch (mode) {
        case ForceMode::Force:
            _torque += torque;
            break;
        case ForceMode::Acceleration:
            // Needs no inertia: 10 rad/s² over a 0.02 s step adds 0.2 rad/s.
            _deltaW += torque * Time::fixedDeltaTime();
            break;
        case ForceMode::Impulse:
            _torqueImpulse += torque;
            break;
        case ForceMode::VelocityChange:
            _deltaW += torque;
            break;
    }
    WakeUp();
}

void Rigidbody::MovePosition(Vector3 position) {
    _movePosition = position;
    _hasMovePosition = true;
    WakeUp();
}

void Rigidbody::MoveRotation(Quaternion rotation) {
    _moveRotation = glm::normalize(rotation);
    _hasMoveRotation = true;
    WakeUp();
}

void Rigidbody::Sleep() {
    _sleepRequested = true;
    _wakeRequested = false;
    _sleeping = true;
    _velocity = _angularVelocity = Vector3{0.f};
    // Marks the zeros as set velocities; a later WakeUp withdraws the sleep request but not these.
    _velocitySet = _angularVelocitySet = true;
}

void Rigidbody::WakeUp() {
    if (_sleepRequested) _sleepRequested = false;
    _wakeRequested = true;
    _sleeping = false;
}

}  // namespace eng
