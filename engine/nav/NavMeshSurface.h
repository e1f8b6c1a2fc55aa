#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Layers.h"
#include "engine/core/Reflection.h"
#include "engine/nav/NavMeshBuildSettings.h"
#include "engine/nav/NavMeshBuilder.h"

namespace eng {

class NavMeshData;

enum class CollectObjects { All = 0, Children = 2 };

/// Builds the world's navigation mesh from static colliders when the scene starts, and withdraws it when
/// disabled. Triggers, colliders moved by a non-kinematic rigidbody and objects with an agent are left out.
class NavMeshSurface : public Behaviour {
public:
    float agentRadius = 0.5f;
    float agentHeight = 2.f;
    float agentClimb = 0.4f;
    float agentSlope = 45.f;
    /// Layers whose colliders count.
    uint32_t layerMask = kAllLayers;
    /// Every collider in the world, or only those under this object.
    CollectObjects collectObjects = CollectObjects::All;
    /// The area of geometry that no NavMeshModifier overrides.
    int defaultArea = 0;

    /// Gathers the geometry and builds now; on failure logs why and keeps the mesh it had.
    bool BuildNavMesh();
    /// Drops the built mesh.
    void RemoveData();
    const std::shared_ptr<NavMeshData>& navMeshData() const { return _data; }

    /// The triangles a build would use, each with its area.
    NavMeshBuildSource CollectSources() const;

    static void Reflect(FieldTable<NavMeshSurface>& f);

protected:
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;

private:
    std::shared_ptr<NavMeshData> _data;
};

}  // namespace eng
