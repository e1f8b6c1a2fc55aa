#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Reflection.h"
#include "engine/physics/PhysicsEnums.h"

namespace eng {

struct BodyRecord;
class PhysicsWorld;

/// Puts the colliders of its object and children under simulation. Velocities read here are those of
/// the last physics step; forces and velocity changes take effect at the next one.
class Rigidbody : public Behaviour {
public:
    float mass = 1.f;
    float drag = 0.f;
    float angularDrag = 0.05f;
    bool useGravity = true;
    /// Moved only by its transform or MovePosition/MoveRotation; pushes dynamic bodies.
    bool isKinematic = false;
    RigidbodyConstraints constraints = RigidbodyConstraints::None;
    CollisionDetectionMode collisionDetectionMode = CollisionDetectionMode::Discrete;

    Vector3 velocity() const { return _velocity; }
    void SetVelocity(Vector3 v);
    /// Radians per second, world axes.
    Vector3 angularVelocity() const { return _angularVelocity; }
    void SetAngularVelocity(Vector3 w);

    void AddForce(Vector3 force, ForceMode mode = ForceMode::Force);
    void AddTorque(Vector3 torque, ForceMode mode = ForceMode::Force);
    /// A kinematic body travels there during the next step (pushing what it meets); a dynamic one is placed
    /// there.
    void MovePosition(Vector3 position);
    void MoveRotation(Quaternion rotation);

    void Sleep();
    void WakeUp();
    bool IsSleeping() const { return _sleeping; }

    static void Reflect(FieldTable<Rigidbody>& f) {
        f.Add("mass", &Rigidbody::mass, 1.f)
            .Add("drag", &Rigidbody::drag, 0.f)
            .Add("angularDrag", &Rigidbody::angularDrag, 0.05f)
            .Add("useGravity", &Rigidbody::useGravity, true)
            .Add("isKinematic", &Rigidbody::isKinematic, false)
            .Add("constraints", &Rigidbody::constraints, RigidbodyConstraints::None)
            .Add("collisionDetectionMode", &Rigidbody::collisionDetectionMode,
                 CollisionDetectionMode::Discrete);
    }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    BodyRecord* _record = nullptr;
    Vector3 _velocity{0.f}, _angularVelocity{0.f};
    bool _velocitySet = false, _angularVelocitySet = false;
    // Pending until the next step: forces (N, N·m), velocity changes (m/s, rad/s) and torque impulses.
    Vector3 _force{0.f}, _torque{0.f}, _deltaV{0.f}, _deltaW{0.f}, _torqueImpulse{0.f};
    bool _hasMovePosition = false, _hasMoveRotation = false;
    Vector3 _movePosition{0.f};
    Quaternion _moveRotation{1.f, 0.f, 0.f, 0.f};
    bool _sleeping = false, _sleepRequested = false, _wakeRequested = false;
};

}  // namespace eng
