#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"

namespace eng {

/// An arm reaching for `target`, its elbow bending toward `hint`. Values only; the renderer poses with them.
class TwoBoneIKConstraint : public Behaviour {
public:
    /// 0 leaves the arm as animated, 1 reaches the target.
    float weight = 1.f;
    Ref<Transform> target;
    Ref<Transform> hint;

    static void Reflect(FieldTable<TwoBoneIKConstraint>& f) {
        f.Add("weight", &TwoBoneIKConstraint::weight, 1.f)
            .Add("target", &TwoBoneIKConstraint::target)
            .Add("hint", &TwoBoneIKConstraint::hint);
    }
};

}  // namespace eng
