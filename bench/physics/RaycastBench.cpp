// 100 rays through a 500-collider room, through the engine's Physics::Raycast and through Bullet's own
// rayTest on the very same dynamics world; the ratio of the two is the engine's overhead.
#include <benchmark/benchmark.h>

#include <btBulletDynamicsCommon.h>

#include <memory>
#include <vector>

#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/time/Time.h"

namespace {

using namespace eng;

// The room and rays that both benchmarks share. The fixed seed and the fixed order of draws give
// the same layout in each run, so changing or reordering any Random call below changes every later
// prop and ray.
struct Scene {
    std::unique_ptr<World> world;
    std::vector<Ray> rays;

    Scene() {
        Time::Reset();
        Random::InitState(7);
        world = std::make_unique<World>();
        for (int i = 0; i < 500; ++i) {
            SceneObject* o = world->CreateObject("Prop" + std::to_string(i));
            // Braced lists evaluate left to right, so x, y and z take their random numbers in a
            // defined order.
            o->transform().SetPosition(
                {Random::Range(-20.f, 20.f), Random::Range(0.f, 4.f), Random::Range(-20.f, 20.f)});
            o->transform().SetEulerAngles({0.f, Random::Range(0.f, 360.f), 0.f});
            // Shapes take turns by index: 167 boxes, 167 spheres and 166 capsules.
            switch (i % 3) {
                case 0:
                    o->AddComponent<BoxCollider>()->size = {
                        Random::Range(0.2f, 1.5f), Random::Range(0.2f, 1.5f), Random::Range(0.2f, 1.5f)};
                    break;
                case 1:
                    o->AddComponent<SphereCollider>()->radius = Random::Range(0.1f, 0.6f);
                    break;
                default:
                    o->AddComponent<CapsuleCollider>()->radius = Random::Range(0.1f, 0.4f);
                    break;
            }
        }
        // Player-height rays in every direction, as the centre ray and interaction probes cast them.
        for (int i = 0; i < 100; ++i) {
            Vector3 from{Random::Range(-15.f, 15.f), 1.6f, Random::Range(-15.f, 15.f)};
            // Pitch is kept shallow by the narrow y range. Unit length matters because the Bullet
            // benchmark multiplies the direction by kRange to find the end point.
            Vector3 dir = SafeNormalize(
                Vector3{Random::Range(-1.f, 1.f), Random::Range(-0.3f, 0.3f), Random::Range(-1.f, 1.f)});
            rays.push_back({from, dir});
        }
        // One frame is run and the transforms are synced before any timing, so that the rays meet
        // the props where they were placed and no set-up is measured.
        world->Frame(0.02f, 0.02);
        Physics::SyncTransforms();
    }
};

// Built on first use and then kept, so both benchmarks cast through the same colliders, whichever
// runs first.
Scene& TheScene() {
    static Scene s;
    return s;
}

constexpr float kRange = 30.f;

void BM_EngineRaycast100(benchmark::State& state) {
    Scene& s = TheScene();
    int hits = 0;
    for (auto _ : state) {
        for (const Ray& r : s.rays) {
            RaycastHit hit;
            // Adds one per ray that hits, so one iteration adds at most 100.
            hits += Physics::Raycast(r, hit, kRange);
        }
    }
    benchmark::DoNotOptimize(hits);
    // The average number of rays that hit per pass. Compare it with the Bullet benchmark's
    // counter: the two times are only comparable if both do similar work.
    state.counters["hits/iter"] = benchmark::Counter(static_cast<double>(hits) / state.iterations());
}

void BM_BulletRayTest100(benchmark::State& state) {
    Scene& s = TheScene();
    // A reference to the dynamics world owned by the scene's PhysicsWorld, not a copy, so it is
    // valid only while the scene's world lives.
    btDiscreteDynamicsWorld& w = s.world->System<PhysicsWorld>().bulletWorld();
    int hits = 0;
    for (auto _ : state) {
        for (const Ray& r : s.rays) {
            btVector3 from(r.origin.x, r.origin.y, r.origin.z);
            // Bullet takes two end points instead of a direction and a length, so the ray becomes
            // a segment of kRange units.
            Vector3 e = r.origin + r.direction * kRange;
            btVector3 to(e.x, e.y, e.z);
            // A new callback for each ray, since it keeps the closest hit found so far and an old
            // one would carry over into the next ray.
            btCollisionWorld::ClosestRayResultCallback cb(from, to);
            w.rayTest(from, to, cb);
            hits += cb.hasHit();
        }
    }
    benchmark::DoNotOptimize(hits);
    state.counters["hits/iter"] = benchmark::Counter(static_cast<double>(hits) / state.iterations());
}

BENCHMARK(BM_EngineRaycast100);
BENCHMARK(BM_BulletRayTest100);

}  // namespace
