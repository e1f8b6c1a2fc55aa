#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace eng {
class Animator;
template <class C>
class FieldTable;
}  // namespace eng

namespace game {

/// Drives the hands' and body's animators from the hub's player-animation entries.
class PlayerAnimator : public eng::Behaviour {
public:
    eng::Ref<eng::Animator> animatorRightHand;
    eng::Ref<eng::Animator> animatorLeftHand;
    eng::Ref<eng::Animator> animatorUpDown;

    void SetMovingAnim(bool moving);
    void SetPickTrigger();

    static void Reflect(eng::FieldTable<PlayerAnimator>& f);

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace game
