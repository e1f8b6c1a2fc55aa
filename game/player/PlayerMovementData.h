#pragma once

#include "engine/core/DataAsset.h"
#include "engine/core/Reflection.h"

namespace game {

/// Walking tuning shared by every body that names it; read-only at run time.
class PlayerMovementData : public eng::DataAsset {
public:
    float walkSpeed = 5.f;
    float acceleration = 10.f;

    static void Reflect(eng::FieldTable<PlayerMovementData>& f) {
        f.Add("walkSpeed", &PlayerMovementData::walkSpeed, 5.f)
            .Add("acceleration", &PlayerMovementData::acceleration, 10.f);
    }
};

}  // namespace game
