#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/time/tween/TweenHandle.h"

namespace eng {
class MultiAimConstraint;
class Transform;
template <class C>
class FieldTable;
}  // namespace eng

namespace game {

/// Turns a character's head towards a target for a while, easing the look in and out.
class LookAtHandler : public eng::Behaviour {
public:
    eng::Ref<eng::Transform> head;
    eng::TweenHandle _weightAnimation;

    void LookAtTarget(eng::Transform* target, float duration);
    void StopLooking();
    void LookWithDelay(float start, float target, eng::MultiAimConstraint& constraint, bool isActive);

    static void Reflect(eng::FieldTable<LookAtHandler>& f);

protected:
    void LateUpdate() override;

private:
    eng::MultiAimConstraint* Constraint(bool add);
    /// The head's own rotation, which the look blends away from.
    eng::Quaternion _rest{1.f, 0.f, 0.f, 0.f};
    bool _restKnown = false;
};

}  // namespace game
