// The collision pass per frame against levels of growing size: the player
// stands on a floor among boxes scattered over a city-sized area.
#include <benchmark/benchmark.h>

#include <random>

#include "core/body.h"
#include "core/level.h"

static void FillLevel(int boxes) {
    std::mt19937 random(7);
    std::uniform_real_distribution<float> place(-500.0f, 500.0f);
    std::uniform_real_distribution<float> size(1.0f, 20.0f);
    levelBlocks.assign(1, BoundingBox{{-500.0f, -1.0f, -500.0f}, {500.0f, 0.0f, 500.0f}});
    for (int i = 1; i < boxes; i++) {
        const float x = place(random), z = place(random), w = size(random), h = size(random) * 3.0f;
        levelBlocks.push_back(BoundingBox{{x, 0.0f, z}, {x + w, h, z + w}});
    }
}

static void BM_ResolveCollisions(benchmark::State& state) {
    FillLevel(static_cast<int>(state.range(0)));
    Body body = {{3.0f, 0.0f, 3.0f}, {5.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}, true};
    for (auto _ : state) {
        Body frame = body;
        ResolveCollisions(&frame);
        benchmark::DoNotOptimize(frame);
    }
    state.counters["boxes"] = static_cast<double>(levelBlocks.size());
}

BENCHMARK(BM_ResolveCollisions)->Arg(100)->Arg(1000)->Arg(10000);

BENCHMARK_MAIN();
