#pragma once

#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsEnums.h"

namespace eng {

/// An upright capsule moved only by Move: it sweeps, slides along walls, climbs steps up to stepOffset
/// and walks slopes up to slopeLimit. Dynamic bodies collide with it; it is never pushed.
class CharacterController : public Collider {
public:
    float radius = 0.5f;
    float height = 2.f;
    Vector3 center{0.f};
    /// Steepest walkable slope, degrees.
    float slopeLimit = 45.f;
    float stepOffset = 0.3f;
    /// The gap kept between the capsule and what it touches.
    float skinWidth = 0.08f;

    /// Moves by `displacement` as far as the world allows; returns where it touched.
    CollisionFlags Move(Vector3 displacement);
    /// Something walkable was under it at the end of the last Move.
    bool isGrounded() const { return HasAny(_flags, CollisionFlags::Below); }
    CollisionFlags collisionFlags() const { return _flags; }
    /// The distance the last Move achieved, per second of that frame.
    Vector3 velocity() const { return _velocity; }

    ColliderShape Shape() const override;

    static void Reflect(FieldTable<CharacterController>& f) {
        f.Add("radius", &CharacterController::radius, 0.5f)
            .Add("height", &CharacterController::height, 2.f)
            .Add("center", &CharacterController::center, Vector3{0.f})
            .Add("slopeLimit", &CharacterController::slopeLimit, 45.f)
            .Add("stepOffset", &CharacterController::stepOffset, 0.3f)
            .Add("skinWidth", &CharacterController::skinWidth, 0.08f);
    }

private:
    CollisionFlags _flags = CollisionFlags::None;
    Vector3 _velocity{0.f};
};

}  // namespace eng
