/*
 * Times two things on the box-built house level: building its navigation mesh, and running whole
 * world frames while twenty agents patrol it. Both get their geometry from HouseSource and build
 * with default settings. The patrol benchmark hands the built mesh to the world's NavigationSystem
 * before it creates agents, then gives each agent a new room whenever it arrives.
 */
#include <benchmark/benchmark.h>

#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshBuilder.h"
#include "engine/nav/NavMeshData.h"
#include "engine/nav/NavigationSystem.h"
#include "engine/time/Time.h"
#include "tests/engine/nav/BoxLevel.h"

namespace {

using namespace eng;

NavMeshBuildSource HouseSource() {
    return test::BoxLevelSource(
        test::LoadBoxLevel(std::string(HOMEDAY_TESTS_DIR) + "/fixtures/nav/house.json"));
}

// The source is loaded once outside the loop, so only the build itself is timed.
void BM_BuildHouseNavMesh(benchmark::State& state) {
    NavMeshBuildSource src = HouseSource();
    for (auto _ : state) {
        std::string error;
        auto mesh = NavMeshBuilder::Build(src, NavMeshBuildSettings{}, error);
        // A failed build marks the run as an error with the builder's message, so no time is
        // reported for a mesh that does not exist.
        if (!mesh) state.SkipWithError(error.c_str());
        benchmark::DoNotOptimize(mesh);
    }
    state.counters["triangles"] = src.triangleCount();
}
BENCHMARK(BM_BuildHouseNavMesh)->Unit(benchmark::kMillisecond);

// Room centres of the 3 x 2 house; agents patrol from one to the next.
const Vector3 kRooms[] = {{-6, 0, -2.5f}, {0, 0, -1.5f}, {6, 0, -1.5f},
                          {6, 0, 2},      {0, 0, 3.5f},  {-5, 0, 2.5f}};

void BM_TwentyAgentsWalking(benchmark::State& state) {
    std::string error;
    auto mesh = NavMeshBuilder::Build(HouseSource(), NavMeshBuildSettings{}, error);
    if (!mesh) {
        state.SkipWithError(error.c_str());
        return;
    }
    // Time is global state, so it is reset before this world starts its own clock at zero.
    Time::Reset();
    World world;
    world.System<NavigationSystem>().AddNavMesh(&world, mesh);
    std::vector<NavMeshAgent*> agents;
    std::vector<int> next;
    for (int i = 0; i < 20; ++i) {
        SceneObject* o = world.CreateObject("Agent");
        // Agents that share a start room are spread diagonally so they do not begin on the same
        // point: agent 13 starts in room 13 % 6 = 1, shifted by 0.3 * 2 = 0.6 in x and z.
        Vector3 start = kRooms[i % 6] + Vector3{0.3f * (i / 6), 0, 0.3f * (i / 6)};
        o->transform().SetPosition(start);
        auto* a = o->AddComponent<NavMeshAgent>();
        // Keep this below the 0.35 arrival test in the loop, or an agent could stop before it
        // counts as arrived and never get a new room.
        a->stoppingDistance = 0.3f;
        next.push_back((i + 1) % 6);
        a->SetDestination(kRooms[next.back()]);
        agents.push_back(a);
    }
    double now = 0.0;
    int arrivals = 0;
    for (auto _ : state) {
        // The clock advances by a fixed 1/60 s per iteration, whatever the real time, so the
        // simulated walk does not depend on machine speed.
        now += 1.0 / 60.0;
        world.Frame(1.f / 60.f, now);
        for (size_t i = 0; i < agents.size(); ++i)
            if (!agents[i]->pathPending() && agents[i]->remainingDistance() <= 0.35f) {
                next[i] = (next[i] + 1) % 6;
                arrivals++;
                agents[i]->SetDestination(kRooms[next[i]]);
            }
    }
    // Shows the agents really walk their patrols rather than standing stuck.
    state.counters["arrivals"] = arrivals;
}
BENCHMARK(BM_TwentyAgentsWalking)->Unit(benchmark::kMicrosecond);

}  // namespace
