/*
 * Keeps the registered meshes in order of arrival and steps the agents against the newest one.
 */
#include "engine/nav/NavigationSystem.h"

#include <algorithm>

#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshData.h"
#include "engine/time/Time.h"

namespace eng {

void NavigationSystem::AddNavMesh(const void* owner, std::shared_ptr<NavMeshData> data) {
    // Dropping the owner's old entry first moves a mesh added again to the back, where it becomes
    // the one in use.
    RemoveNavMesh(owner);
    if (data) _meshes.push_back({owner, std::move(data)});
}

void NavigationSystem::RemoveNavMesh(const void* owner) {
    std::erase_if(_meshes, [owner](const Entry& e) { return e.owner == owner; });
}

void NavigationSystem::AddAgent(NavMeshAgent& agent) {
    for (auto& a : _agents)
        if (a.Get() == &agent) return;
    _agents.push_back(Ref<NavMeshAgent>(&agent));
}

void NavigationSystem::RemoveAgent(NavMeshAgent& agent) {
    // Cleared but not erased, so indices stay valid if this runs during PostUpdate, which erases
    // empty entries at its end.
    for (auto& a : _agents)
        if (a.Get() == &agent) a.Reset();
}

void NavigationSystem::PostUpdate() {
    const float dt = Time::deltaTime();
    // This copy keeps the mesh alive through the loop, even if a step removes it.
    std::shared_ptr<NavMeshData> mesh = sharedNavMesh();
    // By index: an agent's move may enable another one, which appends.
    for (size_t i = 0; i < _agents.size(); ++i)
        if (NavMeshAgent* a = _agents[i].Get()) a->Step(dt, mesh);
    std::erase_if(_agents, [](const Ref<NavMeshAgent>& a) { return !a; });
}

}  // namespace eng
