/*
 * Fills the type registry with the animation enumerations, the controller's data structures and
 * the animation components, under the names given here. The order is core types, enumerations,
 * plain structures, then components, so that what a later entry refers to is already registered.
 */
#include "engine/anim/AnimTypes.h"

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/MultiAimConstraint.h"
#include "engine/anim/RigBuilder.h"
#include "engine/anim/TwoBoneIKConstraint.h"
#include "engine/core/CoreTypes.h"
#include "engine/core/Reflection.h"

namespace eng {

void RegisterAnimTypes() {
    static bool done = false;
    if (done) return;
    // Set before the work starts, so a nested call returns at once instead of registering
    // everything twice.
    done = true;
    RegisterCoreTypes();
    // The numbers are explicit and have gaps, so they must not be replaced by positions in the
    // list.
    RegisterEnum<AnimatorControllerParameterType>("AnimatorControllerParameterType",
                                                  {{"Float", 1}, {"Int", 3}, {"Bool", 4}, {"Trigger", 9}});
    RegisterEnum<AnimatorConditionMode>(
        "AnimatorConditionMode",
        {{"If", 1}, {"IfNot", 2}, {"Greater", 3}, {"Less", 4}, {"Equals", 6}, {"NotEqual", 7}});
    RegisterEnum<AnimatorUpdateMode>("AnimatorUpdateMode", {{"Normal", 0}, {"UnscaledTime", 2}});

    auto& r = TypeRegistry::Instance();
    // Nested structs first, so their field tables carry readable names.
    r.Register<AnimatorControllerParameter>("AnimatorControllerParameter");
    r.Register<AnimationEvent>("AnimationEvent");
    r.Register<AnimatorState>("AnimatorState");
    r.Register<AnimatorCondition>("AnimatorCondition");
    r.Register<AnimatorStateTransition>("AnimatorStateTransition");
    r.Register<AnimatorControllerLayer>("AnimatorControllerLayer");
    r.Register<AnimatorController>("AnimatorController");
    r.Register<WeightedTransform>("WeightedTransform");
    r.Register<RigLayer>("RigLayer");

    // Components also name their base type, Behaviour, which the structures above do not have.
    r.Register<Animator, Behaviour>("Animator");
    r.Register<TwoBoneIKConstraint, Behaviour>("TwoBoneIKConstraint");
    r.Register<MultiAimConstraint, Behaviour>("MultiAimConstraint");
    r.Register<RigBuilder, Behaviour>("RigBuilder");
}

}  // namespace eng
