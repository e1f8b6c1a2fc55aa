#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"

namespace eng {

/// A source to look at and how much it counts among the others.
struct WeightedTransform {
    Ref<Transform> transform;
    float weight = 1.f;
    static void Reflect(FieldTable<WeightedTransform>& f) {
        f.Add("transform", &WeightedTransform::transform).Add("weight", &WeightedTransform::weight, 1.f);
    }
};

/// A head or body turning toward the weighted sources. Values only.
class MultiAimConstraint : public Behaviour {
public:
    float weight = 1.f;
    std::vector<WeightedTransform> sources;

    static void Reflect(FieldTable<MultiAimConstraint>& f) {
        f.Add("weight", &MultiAimConstraint::weight, 1.f).Add("sources", &MultiAimConstraint::sources);
    }
};

}  // namespace eng
