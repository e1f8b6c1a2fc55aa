#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"

namespace eng {

/// One rig (an object holding constraints) and whether it applies.
struct RigLayer {
    Ref<SceneObject> rig;
    bool active = true;
    static void Reflect(FieldTable<RigLayer>& f) {
        f.Add("rig", &RigLayer::rig).Add("active", &RigLayer::active, true);
    }
};

/// Switches a character's constraints on and off: its enabled flag for all of them, each layer's for one rig.
class RigBuilder : public Behaviour {
public:
    std::vector<RigLayer> layers;

    static void Reflect(FieldTable<RigBuilder>& f) { f.Add("layers", &RigBuilder::layers); }
};

}  // namespace eng
