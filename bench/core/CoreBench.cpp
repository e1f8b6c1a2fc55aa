/*
 * Times event raising, frame updates and scene loading with Google Benchmark, each beside a
 * plainer C++ loop that shows how much of the cost is the engine's. Sink is the behaviour the
 * event, update and load cases share, and SceneFile supplies the same JSON to the load and parse
 * cases. Setup stands before each state loop, so it is not timed.
 */
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "engine/core/CoreTypes.h"
#include "engine/core/Event.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/World.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Time.h"

namespace {

using namespace eng;

// The counter gives both callbacks a real effect to measure; speed is there to be filled from the
// scene file.
struct Sink : Behaviour {
    int sum = 0;
    float speed = 1.f;
    void OnValue(int v) { sum += v; }
    void Update() override { sum++; }
    static void Reflect(FieldTable<Sink>& f) { f.Add("speed", &Sink::speed, 1.f); }
};

void BM_EventRaise8(benchmark::State& state) {
    World world;
    Event<int> e{"Bench.E"};
    std::vector<Sink*> sinks;
    for (int i = 0; i < 8; ++i) {
        sinks.push_back(world.CreateObject("s")->AddComponent<Sink>());
        e.Attach(sinks.back(), &Sink::OnValue);
    }
    // One iteration is one Raise reaching eight sinks, to be compared with eight std::function
    // calls below.
    for (auto _ : state)
        e.Raise(1);
    // Using a result after the loop keeps the compiler from dropping the additions as dead work.
    benchmark::DoNotOptimize(sinks[0]->sum);
}
BENCHMARK(BM_EventRaise8);

void BM_PlainLoop8Functions(benchmark::State& state) {
    World world;
    std::vector<std::function<void(int)>> fns;
    std::vector<Sink*> sinks;
    for (int i = 0; i < 8; ++i) {
        sinks.push_back(world.CreateObject("s")->AddComponent<Sink>());
        Sink* s = sinks.back();
        fns.emplace_back([s](int v) { s->OnValue(v); });
    }
    for (auto _ : state)
        for (auto& f : fns)
            f(1);
    benchmark::DoNotOptimize(sinks[0]->sum);
}
BENCHMARK(BM_PlainLoop8Functions);

void BM_Frame10000Updates(benchmark::State& state) {
    Time::Reset();
    World world;
    for (int i = 0; i < 10000; ++i)
        world.CreateObject("o")->AddComponent<Sink>();
    // One frame runs untimed, so whatever new objects need only once stays out of the figures.
    world.Frame(1.f / 60.f, 0.0);
    double now = 0.0;
    for (auto _ : state) {
        // The clock advances by the same step as the delta: 60 iterations make one second.
        now += 1.0 / 60.0;
        world.Frame(1.f / 60.f, now);
    }
}
BENCHMARK(BM_Frame10000Updates);

// The same behaviours, called straight through their virtual Update with no engine in between.
struct UpdateCaller : Behaviour {
    static void Call(Behaviour* b) {
        // Update is inherited, so this has type pointer to member of Behaviour and fits any
        // Behaviour*. Naming it through the derived class is allowed even for a protected member,
        // and the call still dispatches virtually.
        static constexpr auto update = &UpdateCaller::Update;
        (b->*update)();
    }
};

void BM_PlainVirtualLoop10000(benchmark::State& state) {
    World world;
    std::vector<Behaviour*> objects;
    for (int i = 0; i < 10000; ++i)
        objects.push_back(world.CreateObject("o")->AddComponent<Sink>());
    for (auto _ : state)
        for (Behaviour* o : objects)
            UpdateCaller::Call(o);
}
BENCHMARK(BM_PlainVirtualLoop10000);

std::string SceneFile() {
    // The static's initialiser runs once per process, so both scene benchmarks share one file
    // written on first use.
    static std::string path = [] {
        nlohmann::json objects = nlohmann::json::array();
        // Values vary by index: object 361 sits at x = 36.1, turned 361 % 360 = 1 degree.
        for (int i = 0; i < 5000; ++i)
            objects.push_back({{"name", "Object" + std::to_string(i)},
                               {"transform", {{"position", {i * 0.1, 0, 0}}, {"rotation", {0, i % 360, 0}}}},
                               {"components", {{{"type", "BenchSink"}, {"speed", 2.5}}}}});
        auto file = std::filesystem::temp_directory_path() / "homeday-bench-scene.json";
        // The temporary stream closes at the end of this statement, so the file is complete before
        // its path is returned.
        std::ofstream(file) << nlohmann::json{{"name", "Bench"}, {"objects", objects}}.dump();
        return file.string();
    }();
    return path;
}

void BM_LoadScene5000(benchmark::State& state) {
    RegisterCoreTypes();
    // The library may call this function several times while it settles the iteration count, so
    // the type is registered only if absent.
    if (!TypeRegistry::Instance().Find("BenchSink"))
        TypeRegistry::Instance().Register<Sink, Behaviour>("BenchSink");
    Log::SetStderr(false);
    std::string file = SceneFile();
    World world;
    for (auto _ : state)
        world.System<SceneSystem>().LoadFileNow(file);
}
BENCHMARK(BM_LoadScene5000)->Unit(benchmark::kMillisecond);

void BM_ParseScene5000(benchmark::State& state) {
    std::string file = SceneFile();
    for (auto _ : state) {
        // The file is reopened each time, so reading counts along with parsing, but no objects are
        // built.
        std::ifstream in(file);
        std::stringstream ss;
        ss << in.rdbuf();
        benchmark::DoNotOptimize(nlohmann::json::parse(ss.str()));
    }
}
BENCHMARK(BM_ParseScene5000)->Unit(benchmark::kMillisecond);

}  // namespace
