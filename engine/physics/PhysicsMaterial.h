#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"

namespace eng {

/// The surface of the colliders on its object. Read when a collider enters the world.
class PhysicsMaterial : public Behaviour {
public:
    /// How much of the speed into a contact comes back out of it (0 to 1), multiplied by the other side's
    /// value, so an object without a material bounces off nothing.
    float bounciness = 0.f;
    /// How much a contact slows sliding and starts spin, multiplied by the other side's value.
    float friction = DefaultFriction;

    /// What an object without a material slides with.
    static constexpr float DefaultFriction = 0.6f;

    /// The bounciness of `object`'s material, 0 without one.
    static float BouncinessOf(const SceneObject& object) {
        const PhysicsMaterial* m = object.GetComponent<PhysicsMaterial>();
        return m ? m->bounciness : 0.f;
    }
    /// The friction of `object`'s material, DefaultFriction without one.
    static float FrictionOf(const SceneObject& object) {
        const PhysicsMaterial* m = object.GetComponent<PhysicsMaterial>();
        return m ? m->friction : DefaultFriction;
    }

    static void Reflect(FieldTable<PhysicsMaterial>& f) {
        f.Add("bounciness", &PhysicsMaterial::bounciness, 0.f)
            .Add("friction", &PhysicsMaterial::friction, DefaultFriction);
    }
};

}  // namespace eng
