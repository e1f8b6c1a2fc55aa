/*
 * Registers the base component types and two enums, by name, in the shared type registry.
 * Component goes first because the later types name it as their base, and a static flag turns
 * repeated calls into no-ops.
 */
#include "engine/core/CoreTypes.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Mesh.h"
#include "engine/core/Reflection.h"
#include "engine/core/Spline.h"
#include "engine/core/Transform.h"

namespace eng {

void RegisterCoreTypes() {
    static bool done = false;
    if (done) return;
    done = true;
    auto& r = TypeRegistry::Instance();
    r.Register<Component>("Component");
    TypeInfo& behaviour = r.Register<Behaviour, Component>("Behaviour");
    // The property is bound to the getter and setter, not to the raw flag, so a write through it
    // runs SetEnabled.
    FieldTable<Behaviour>(behaviour).AddProperty<bool>("enabled", &Behaviour::enabled, &Behaviour::SetEnabled,
                                                       true);
    r.Register<Transform, Component>("Transform");
    r.Register<SplineContainer, Component>("SplineContainer");
    // The numbers are literals, not taken from the enum, so a change to the enumerators has to be
    // repeated here.
    RegisterEnum<Space>("Space", {{"World", 0}, {"Self", 1}});
    RegisterEnum<PrimitiveType>(
        "PrimitiveType",
        {{"Sphere", 0}, {"Capsule", 1}, {"Cylinder", 2}, {"Cube", 3}, {"Plane", 4}, {"Quad", 5}});
}

}  // namespace eng
