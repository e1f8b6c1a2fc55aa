#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Reflection.h"

namespace eng {

/// Changes how a NavMeshSurface sees this object and its children: left out, or given another area.
class NavMeshModifier : public Behaviour {
public:
    /// The geometry is left out entirely: neither walked on nor an obstacle.
    bool ignoreFromBuild = false;
    bool overrideArea = false;
    /// Used when overrideArea is set; NavMeshAreas::kNotWalkable makes it an obstacle only.
    int area = 0;

    static void Reflect(FieldTable<NavMeshModifier>& f) {
        f.Add("ignoreFromBuild", &NavMeshModifier::ignoreFromBuild, false)
            .Add("overrideArea", &NavMeshModifier::overrideArea, false)
            .Add("area", &NavMeshModifier::area, 0);
    }
};

}  // namespace eng
