/*
 * Registers the navigation enumerations and components with the type registry, after the core
 * types.
 */
#include "engine/nav/NavTypes.h"

#include "engine/core/CoreTypes.h"
#include "engine/core/Reflection.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshModifier.h"
#include "engine/nav/NavMeshSurface.h"

namespace eng {

void RegisterNavTypes() {
    static bool done = false;
    if (done) return;
    // Set before the work starts, so a call made during registration also returns at once.
    done = true;
    RegisterCoreTypes();
    auto& r = TypeRegistry::Instance();
    RegisterEnum<NavMeshPathStatus>("NavMeshPathStatus",
                                    {{"PathComplete", 0}, {"PathPartial", 1}, {"PathInvalid", 2}});
    // The numbers must match the enumerators; Children is 2, with no entry for 1.
    RegisterEnum<CollectObjects>("CollectObjects", {{"All", 0}, {"Children", 2}});
    r.Register<NavMeshAgent, Behaviour>("NavMeshAgent");
    r.Register<NavMeshSurface, Behaviour>("NavMeshSurface");
    r.Register<NavMeshModifier, Behaviour>("NavMeshModifier");
}

}  // namespace eng
