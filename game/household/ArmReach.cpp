/*
 * Looks up the player's rig and arm constraint through PlayerParts on each call, so nothing is
 * cached and a missing player or part simply leads to no action. Blend animates the constraint's
 * weight and moves its target along in the same tween.
 */
#include "game/household/ArmReach.h"

#include "engine/anim/RigBuilder.h"
#include "engine/anim/TwoBoneIKConstraint.h"
#include "engine/core/Transform.h"
#include "engine/time/tween/Tween.h"
#include "game/framework/PlayerReferenceManager.h"
#include "game/household/ApplianceFrame.h"

namespace game {

void ArmReach::SetRig(bool on) {
    PlayerReferenceManager* refs = PlayerParts::Refs();
    if (eng::RigBuilder* rig = refs ? refs->playerRigBuilder.Get() : nullptr) rig->SetEnabled(on);
}

eng::TwoBoneIKConstraint* ArmReach::Arm() {
    PlayerReferenceManager* refs = PlayerParts::Refs();
    return refs ? refs->twoBoneIKConstraint.Get() : nullptr;
}

eng::TweenHandle ArmReach::Blend(float toWeight, float seconds, eng::Ref<eng::Transform> follow) {
    eng::TwoBoneIKConstraint* arm = Arm();
    if (!arm) return {};
    eng::Ref<eng::TwoBoneIKConstraint> armRef(arm);
    // The tween outlives this call, so its callbacks hold a Ref and look the arm up again on each
    // step.
    return eng::Tween::To<float>(
               *arm, [armRef] { return armRef ? armRef->weight : 0.f; },
               [armRef](float w) {
                   if (eng::TwoBoneIKConstraint* a = armRef.Get()) a->weight = w;
               },
               toWeight, seconds)
        .OnUpdate([armRef, follow] {
            eng::TwoBoneIKConstraint* a = armRef.Get();
            eng::Transform* from = follow.Get();
            eng::Transform* to = a ? a->target.Get() : nullptr;
            // Without a `follow` the weight still blends and the target stays where it is.
            if (!from || !to) return;
            to->SetPosition(from->position());
            to->SetRotation(from->rotation());
        });
}

}  // namespace game
