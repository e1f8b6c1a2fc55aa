/*
 * Forwards queries to the mesh of the current world's navigation system, looked up anew on each
 * call. Outputs are reset before the lookup, so without a mesh the caller does not read the
 * results of an earlier query.
 */
#include "engine/nav/NavMesh.h"

#include "engine/nav/NavMeshData.h"
#include "engine/nav/NavigationSystem.h"

namespace eng {

namespace {

NavMeshData* CurrentMesh() {
    World* w = World::TryCurrent();
    if (!w) return nullptr;
    auto* system = w->TrySystem<NavigationSystem>();
    return system ? system->navMesh() : nullptr;
}

}  // namespace

bool NavMesh::SamplePosition(Vector3 point, NavMeshHit& hit, float maxDistance, int areaMask) {
    hit = NavMeshHit{};
    NavMeshData* mesh = CurrentMesh();
    return mesh && mesh->SamplePosition(point, hit, maxDistance, areaMask);
}

bool NavMesh::CalculatePath(Vector3 source, Vector3 target, int areaMask, NavMeshPath& path) {
    path.ClearCorners();
    NavMeshData* mesh = CurrentMesh();
    return mesh && mesh->CalculatePath(source, target, areaMask, path);
}

bool NavMesh::Raycast(Vector3 source, Vector3 target, NavMeshHit& hit, int areaMask) {
    hit = NavMeshHit{};
    NavMeshData* mesh = CurrentMesh();
    // Without a mesh the ray counts as blocked right at its source, while the other two queries
    // return false.
    if (!mesh) {
        hit.position = source;
        hit.hit = true;
        return true;
    }
    return mesh->Raycast(source, target, hit, areaMask);
}

}  // namespace eng
