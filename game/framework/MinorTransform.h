#pragma once

#include "engine/core/Math.h"
#include "engine/core/Reflection.h"

namespace game {

/// A recorded place: position, rotation as Euler degrees, and scale.
struct MinorTransform {
    eng::Vector3 position{0.f};
    eng::Vector3 rotation{0.f};
    eng::Vector3 scale{1.f};

    MinorTransform() = default;
    MinorTransform(eng::Vector3 position, eng::Vector3 rotation, eng::Vector3 scale)
        : position(position), rotation(rotation), scale(scale) {}

    static void Reflect(eng::FieldTable<MinorTransform>& f) {
        f.Add("position", &MinorTransform::position, eng::Vector3(0.f))
            .Add("rotation", &MinorTransform::rotation, eng::Vector3(0.f))
            .Add("scale", &MinorTransform::scale, eng::Vector3(1.f));
    }
};

}  // namespace game
