#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/World.h"
#include "engine/time/tween/Tween.h"

namespace {

constexpr int kTweens = 10000;
constexpr float kFrame = 1.f / 60.f;

// One frame of 10,000 running float tweens through the tween system.
void BM_TweenSystemFrame(benchmark::State& state) {
    eng::World world;
    std::vector<float> values(kTweens, 0.f);
    for (int i = 0; i < kTweens; ++i) {
        float* v = &values[i];
        // Long enough never to finish while the benchmark runs.
        eng::Tween::To<float>([v] { return *v; }, [v](float n) { *v = n; }, 1.f + i, 1e6f);
    }
    auto& system = eng::Tween::System();
    system.Update(kFrame, kFrame);
    for (auto _ : state) {
        system.Update(kFrame, kFrame);
        benchmark::DoNotOptimize(values.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kTweens);
}
BENCHMARK(BM_TweenSystemFrame);

// The floor: a plain loop advancing the same clocks and evaluating the same ease.
void BM_PlainEaseLoop(benchmark::State& state) {
    std::vector<float> values(kTweens, 0.f), elapsed(kTweens, 0.f), start(kTweens, 0.f), end(kTweens);
    for (int i = 0; i < kTweens; ++i)
        end[i] = 1.f + i;
    const float duration = 1e6f;
    for (auto _ : state) {
        for (int i = 0; i < kTweens; ++i) {
            elapsed[i] += kFrame;
            float e = eng::EaseValue(eng::Ease::OutQuad, elapsed[i] / duration);
            values[i] = start[i] + (end[i] - start[i]) * e;
        }
        benchmark::DoNotOptimize(values.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kTweens);
}
BENCHMARK(BM_PlainEaseLoop);

}  // namespace
