#pragma once

#include "engine/core/Reflection.h"

namespace eng {

/// The agent a navigation mesh is carved for. Metres and degrees.
struct NavMeshBuildSettings {
    float agentRadius = 0.5f;
    float agentHeight = 2.f;
    /// The highest step the agent walks up.
    float agentClimb = 0.4f;
    /// The steepest walkable slope, in degrees.
    float agentSlope = 45.f;

    static void Reflect(FieldTable<NavMeshBuildSettings>& f) {
        f.Add("agentRadius", &NavMeshBuildSettings::agentRadius, 0.5f)
            .Add("agentHeight", &NavMeshBuildSettings::agentHeight, 2.f)
            .Add("agentClimb", &NavMeshBuildSettings::agentClimb, 0.4f)
            .Add("agentSlope", &NavMeshBuildSettings::agentSlope, 45.f);
    }
};

}  // namespace eng
