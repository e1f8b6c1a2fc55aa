#pragma once

#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/World.h"

namespace eng {

class NavMeshAgent;
class NavMeshData;

/// The world's navigation: the mesh that queries and agents use, and the agents moved after each Update.
class NavigationSystem : public WorldSystem {
public:
    /// The mesh in use: the last one added that is still present; null when none.
    NavMeshData* navMesh() const { return _meshes.empty() ? nullptr : _meshes.back().data.get(); }
    std::shared_ptr<NavMeshData> sharedNavMesh() const {
        return _meshes.empty() ? nullptr : _meshes.back().data;
    }
    /// Makes `data` the mesh in use; `owner` (a surface) removes it again.
    void AddNavMesh(const void* owner, std::shared_ptr<NavMeshData> data);
    void RemoveNavMesh(const void* owner);

    void AddAgent(NavMeshAgent& agent);
    void RemoveAgent(NavMeshAgent& agent);

    void PostUpdate() override;

private:
    struct Entry {
        const void* owner;
        std::shared_ptr<NavMeshData> data;
    };
    std::vector<Entry> _meshes;
    std::vector<Ref<NavMeshAgent>> _agents;
};

}  // namespace eng
