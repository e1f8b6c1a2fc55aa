/*
 * Enters the physics enumerations and component classes into the type registry by name, once per
 * process: core types first, then enumerations with their numeric values, then components paired
 * with their base classes.
 */
#include "engine/physics/PhysicsTypes.h"

#include "engine/core/CoreTypes.h"
#include "engine/core/Reflection.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsEnums.h"
#include "engine/physics/PhysicsMaterial.h"
#include "engine/physics/Rigidbody.h"

namespace eng {

void RegisterPhysicsTypes() {
    static bool done = false;
    if (done) return;
    // Set before the work, so a call arriving here during registration returns at once instead of
    // registering everything twice.
    done = true;
    RegisterCoreTypes();
    // Values are spelled out because they are not list positions: Acceleration is 5, and 3 and 4
    // are unused. The pairs repeat PhysicsEnums.h by hand, so a changed enumerator must be changed
    // here too.
    RegisterEnum<ForceMode>("ForceMode",
                            {{"Force", 0}, {"Impulse", 1}, {"VelocityChange", 2}, {"Acceleration", 5}});
    RegisterEnum<QueryTriggerInteraction>("QueryTriggerInteraction",
                                          {{"UseGlobal", 0}, {"Ignore", 1}, {"Collide", 2}});
    RegisterEnum<CollisionDetectionMode>(
        "CollisionDetectionMode",
        {{"Discrete", 0}, {"Continuous", 1}, {"ContinuousDynamic", 2}, {"ContinuousSpeculative", 3}});
    // Each axis is one bit and the last three entries are sums: 2 + 4 + 8 = 14, 16 + 32 + 64 =
    // 112, 14 + 112 = 126.
    RegisterEnum<RigidbodyConstraints>("RigidbodyConstraints", {{"None", 0},
                                                                {"FreezePositionX", 2},
                                                                {"FreezePositionY", 4},
                                                                {"FreezePositionZ", 8},
                                                                {"FreezeRotationX", 16},
                                                                {"FreezeRotationY", 32},
                                                                {"FreezeRotationZ", 64},
                                                                {"FreezePosition", 14},
                                                                {"FreezeRotation", 112},
                                                                {"FreezeAll", 126}});
    // Flags can combine into values without a name here, such as Sides with Below, 1 | 4 = 5.
    RegisterEnum<CollisionFlags>("CollisionFlags", {{"None", 0}, {"Sides", 1}, {"Above", 2}, {"Below", 4}});

    auto& r = TypeRegistry::Instance();
    // The second type argument is the base class; Collider goes in ahead of the types that name it
    // as theirs.
    r.Register<Collider, Behaviour>("Collider");
    r.Register<BoxCollider, Collider>("BoxCollider");
    r.Register<SphereCollider, Collider>("SphereCollider");
    r.Register<CapsuleCollider, Collider>("CapsuleCollider");
    r.Register<CylinderCollider, Collider>("CylinderCollider");
    r.Register<MeshCollider, Collider>("MeshCollider");
    r.Register<CharacterController, Collider>("CharacterController");
    r.Register<Rigidbody, Behaviour>("Rigidbody");
    r.Register<PhysicsMaterial, Behaviour>("PhysicsMaterial");
}

}  // namespace eng
