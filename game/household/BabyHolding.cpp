/*
 * Puts the baby into a holder by posing, parenting and resetting its local transform, with helpers
 * for the holder's collider and the pick-up callback.
 */
#include "game/household/BabyHolding.h"

#include "engine/anim/Animator.h"
#include "engine/core/Behaviour.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"

namespace game {

void BabyHolding::Seat(eng::Transform& baby, const eng::Behaviour& holder, eng::Transform* dropPoint,
                       eng::Vector3 scale, const char* state) {
    if (auto* a = baby.gameObject().GetComponentInChildren<eng::Animator>(true))
        a->CrossFadeInFixedTime(state, kPoseSeconds);
    // Parented before the local values are set, since they are measured in the new parent's space:
    // a scale of 0.5 under a parent scaled 2 shows at 1.
    baby.SetParent(dropPoint ? dropPoint : &holder.transform(), false);
    baby.SetLocalPosition(eng::Vector3{0.f});
    baby.SetLocalRotation(eng::Quaternion{1.f, 0.f, 0.f, 0.f});
    baby.SetLocalScale(scale);
}

void BabyHolding::SetHolderCollider(const eng::Behaviour& holder, bool on) {
    if (auto* c = holder.gameObject().GetComponent<eng::Collider>()) c->SetEnabled(on);
}

IContainable* BabyHolding::Containable(eng::Transform& baby) {
    return baby.gameObject().GetComponent<IContainable>();
}

}  // namespace game
