/*
 * Gathers triangles from colliders, has NavMeshBuilder bake them and registers the result with
 * NavigationSystem, using this surface as the owner key. The baked mesh stays in `_data` while the
 * surface is disabled, so enabling it again only registers the mesh and needs no new build.
 */
#include "engine/nav/NavMeshSurface.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshBuilder.h"
#include "engine/nav/NavMeshData.h"
#include "engine/nav/NavMeshModifier.h"
#include "engine/nav/NavigationSystem.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ColliderGeometry.h"
#include "engine/physics/Rigidbody.h"

namespace eng {

void NavMeshSurface::Reflect(FieldTable<NavMeshSurface>& f) {
    f.Add("agentRadius", &NavMeshSurface::agentRadius, 0.5f)
        .Add("agentHeight", &NavMeshSurface::agentHeight, 2.f)
        .Add("agentClimb", &NavMeshSurface::agentClimb, 0.4f)
        .Add("agentSlope", &NavMeshSurface::agentSlope, 45.f)
        .Add("layerMask", &NavMeshSurface::layerMask, kAllLayers)
        .Add("collectObjects", &NavMeshSurface::collectObjects, CollectObjects::All)
        .Add("defaultArea", &NavMeshSurface::defaultArea, 0);
}

NavMeshBuildSource NavMeshSurface::CollectSources() const {
    NavMeshBuildSource src;
    std::vector<SceneObject*> roots;
    if (collectObjects == CollectObjects::Children)
        roots.push_back(&gameObject());
    else
        roots = world().RootObjects();
    std::vector<Vector3> vertices;
    std::vector<int> indices;
    for (SceneObject* root : roots)
        for (Collider* c : root->GetComponentsInChildren<Collider>()) {
            if (!c->enabled() || c->isTrigger || c->IsDestroying()) continue;
            // Having no rigidbody, or a kinematic one, makes a collider count as level geometry.
            if (Rigidbody* rb = c->attachedRigidbody(); rb && !rb->isKinematic) continue;
            const SceneObject& o = c->gameObject();
            // The range test must come before the shift, which is undefined for a negative or too
            // large count. Layer 3 tests mask bit 8.
            if (o.layer() < 0 || o.layer() >= Layers::kCount || !(layerMask & (1u << o.layer()))) continue;
            // Walkers are not floor: an agent's own collider would cut a hole where it stands.
            if (o.GetComponentInParent<NavMeshAgent>()) continue;
            int area = defaultArea;
            if (auto* m = o.GetComponentInParent<NavMeshModifier>(); m && m->enabled()) {
                // Tested before the area, so leaving the object out wins when both options are
                // set.
                if (m->ignoreFromBuild) continue;
                if (m->overrideArea) area = m->area;
            }
            // Emptied for each collider because Append expects indices that refer to the vertices
            // passed with them.
            vertices.clear();
            indices.clear();
            AppendColliderTriangles(*c, vertices, indices);
            src.Append(vertices, indices, area);
        }
    return src;
}

bool NavMeshSurface::BuildNavMesh() {
    NavMeshBuildSettings settings{agentRadius, agentHeight, agentClimb, agentSlope};
    std::string error;
    auto data = NavMeshBuilder::Build(CollectSources(), settings, error);
    if (!data) {
        Log::Error("NavMeshSurface '{}': cannot build the navigation mesh: {}", name(), error);
        return false;
    }
    // Reached only after a successful build, so a failure leaves both `_data` and its registration
    // alone.
    _data = std::move(data);
    // A disabled surface just keeps the mesh; OnEnable registers it later.
    if (isActiveAndEnabled()) world().System<NavigationSystem>().AddNavMesh(this, _data);
    return true;
}

void NavMeshSurface::RemoveData() {
    // Anyone else holding the shared pointer keeps the mesh alive after this. OnEnable then has
    // nothing to register until another build succeeds.
    _data.reset();
    if (auto* s = world().TrySystem<NavigationSystem>()) s->RemoveNavMesh(this);
}

void NavMeshSurface::OnEnable() {
    if (_data) world().System<NavigationSystem>().AddNavMesh(this, _data);
}

void NavMeshSurface::Start() {
    // Skips the build when a mesh already exists, for example from an earlier BuildNavMesh call.
    if (!_data) BuildNavMesh();
}

void NavMeshSurface::OnDisable() {
    if (auto* s = world().TrySystem<NavigationSystem>()) s->RemoveNavMesh(this);
}

}  // namespace eng
