// The collision pass per frame against levels of growing size: the player
// stands on a floor among boxes scattered over a city-sized area. Then whole
// body steps, whose motion runs in as many collision sub-steps as its speed
// needs: an ordinary walking frame (one), a fast web pull at 30 frames per
// second, and the worst case (the most sub-steps a frame may take).
#include <benchmark/benchmark.h>

#include <random>

#include "core/body.h"
#include "core/level.h"
#include "core/step_time.h"
#include "engine_script.h"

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

struct FrameCase {
    const char* name;
    float speed;      // units per second along +x, on the floor
    float frameTime;  // seconds
};

static const FrameCase FRAME_CASES[] = {
    {"walking at 120 fps", 13.9f, 1.0f / 120.0f},
    {"web pull at 30 fps", 300.0f, 1.0f / 30.0f},
    {"worst case", 1.0e6f, MAX_STEP_SECONDS},
};

static void BM_UpdateBody(benchmark::State& state) {
    FillLevel(static_cast<int>(state.range(0)));
    const FrameCase& c = FRAME_CASES[state.range(1)];
    script::SetFrameTime(c.frameTime);
    const Body body = {{3.0f, 0.0f, 3.0f}, {c.speed, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f}, true};
    for (auto _ : state) {
        Body frame = body;
        UpdateBody(&frame, -1.5707964f, 0, 1, false, false);  // facing +x, W held
        benchmark::DoNotOptimize(frame);
    }
    state.SetLabel(c.name);
    state.counters["boxes"] = static_cast<double>(levelBlocks.size());
    // The velocity the sub-steps move with: the same step with nothing to hit.
    levelBlocks.clear();
    Body free = body;
    UpdateBody(&free, -1.5707964f, 0, 1, false, false);
    state.counters["substeps"] = SubstepCount(free.velocity, StepTime());
}

BENCHMARK(BM_UpdateBody)->ArgsProduct({{100, 1000, 10000}, {0, 1, 2}});

BENCHMARK_MAIN();
