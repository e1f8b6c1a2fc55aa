/*
 * Times the preference store on real files: a burst of integer writes, and opening a filled store
 * and reading one key. Each benchmark works in its own temporary folder, made by FreshFolder and
 * deleted at the end.
 */
#include <benchmark/benchmark.h>

#include <unistd.h>
#include <filesystem>
#include <string>

#include "engine/platform/PreferenceStore.h"

namespace {

// The process id keeps concurrent runs apart, and any leftover folder of the same name is deleted
// first, so a store starts with no old keys.
std::filesystem::path FreshFolder(const char* name) {
    auto dir =
        std::filesystem::temp_directory_path() / ("homeday-bench-" + std::to_string(::getpid()) + "-" + name);
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

// 10,000 SetInt calls into one store; the per-call time is the reported time divided by 10,000.
void BM_SetInt10000(benchmark::State& state) {
    auto dir = FreshFolder("setint");
    eng::PreferenceStore store;
    store.Open(dir / "prefs.sqlite3");
    // Added to each value so that a pass does not repeat the last one's numbers: key5 ends the
    // first pass at 9505 and the second at 9506.
    int round = 0;
    for (auto _ : state) {
        for (int i = 0; i < 10000; ++i)
            store.SetInt("key" + std::to_string(i % 500), i + round);
        ++round;
    }
    // An inverted rate: elapsed time divided by the number of SetInt calls.
    state.counters["us_per_call"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * 10000,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    // Closed before its folder is deleted, so the store no longer has the file open.
    store.Close();
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_SetInt10000)->Unit(benchmark::kMillisecond);

// Opening (with its integrity check) a store that already holds 1,000 keys, and reading one.
void BM_Open1000Keys(benchmark::State& state) {
    auto dir = FreshFolder("open");
    {
        // The inner scope destroys this writing store before the timed loop opens the same file.
        eng::PreferenceStore store;
        store.Open(dir / "prefs.sqlite3");
        for (int i = 0; i < 1000; ++i)
            store.SetString("key" + std::to_string(i), std::string(64, 'v'));
        store.Save();
    }
    for (auto _ : state) {
        eng::PreferenceStore store;
        store.Open(dir / "prefs.sqlite3");
        benchmark::DoNotOptimize(store.GetString("key500"));
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_Open1000Keys)->Unit(benchmark::kMillisecond);

}  // namespace
