// Generation time of each asset; the build runs all of them once.
#include <benchmark/benchmark.h>

#include "maps.h"
#include "music.h"
#include "output.h"
#include "pictures.h"
#include "sounds.h"

namespace {

// Loads the font on the first call and keeps it for the whole run; a failure is remembered as
// null. bytes is declared first because the initialiser of font fills it.
TrueTypeFont* BenchFont() {
    static std::vector<unsigned char> bytes;
    static TrueTypeFont* font = ReadFileBytes(QUORLEN_ASSET_FONT, bytes) ? LoadTrueTypeFont(bytes) : nullptr;
    return font;
}

void Picture(benchmark::State& state, Canvas (*draw)(const TrueTypeFont&)) {
    // This check also triggers the load before the loop starts, so reading the font isn't timed.
    if (!BenchFont()) return state.SkipWithError("font missing");
    // The time covers drawing and PNG encoding together; using the size keeps the compiler from
    // dropping the work.
    for (auto _ : state) benchmark::DoNotOptimize(EncodePng(draw(*BenchFont())).size());
}

void BM_Logo(benchmark::State& state) {
    Picture(state, DrawLogo);
}
void BM_DeathBanner(benchmark::State& state) {
    Picture(state, DrawDeathBanner);
}
void BM_Skyline(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(EncodePng(DrawSkyline()).size());
}

// Reports seconds of sound made per second of CPU as "x_realtime".
void BM_Sound(benchmark::State& state, Audio (*render)()) {
    double seconds = 0;
    for (auto _ : state) {
        Audio audio = render();
        // left holds one sample per frame, so a 30 s tune rendered 4 times counts 120 s; over 2 s
        // of CPU the rate is 60.
        seconds += double(audio.left.size()) / kSampleRate;
        benchmark::DoNotOptimize(EncodeWav(audio).size());
    }
    state.counters["x_realtime"] = benchmark::Counter(seconds, benchmark::Counter::kIsRate);
}

// One iteration builds and writes every map, so the figure is their sum.
void BM_Maps(benchmark::State& state) {
    for (auto _ : state)
        for (const DemoMap& map : AllMaps())
            benchmark::DoNotOptimize(WriteObj(map.build(), map.name + ".mtl").size());
}

void RegisterSounds() {
    for (const Tune& tune : AllTunes())
        benchmark::RegisterBenchmark(("BM_Sound/" + tune.fileName).c_str(), BM_Sound, tune.render)
            ->Unit(benchmark::kMillisecond);
    for (const Effect& effect : AllEffects())
        benchmark::RegisterBenchmark(("BM_Sound/" + effect.fileName).c_str(), BM_Sound, effect.render)
            ->Unit(benchmark::kMillisecond);
}

}  // namespace

BENCHMARK(BM_Logo)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DeathBanner)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Skyline)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Maps)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    // Has to come before RunSpecifiedBenchmarks, which runs only what is registered by then.
    RegisterSounds();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
