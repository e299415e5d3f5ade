// Figures for the settings file (format and read of the 90-character text, and
// a read that must search a large file) and for a rescan of the maps folder
// with 10, 100 and 1000 maps (listing, display names, new-map search).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "menu/map_list.h"
#include "scratch_folder.h"
#include "shared/settings_file.h"

namespace {

struct Copy {
    int index = 3, fps = 120;
    bool fullscreen = false, showFps = false;
    SettingsCopy View() {
        return {&index,         &fullscreen, &fps, &showFps, resolutionOptions, RESOLUTION_OPTION_COUNT,
                "settings.json"};
    }
};

void FormatText(benchmark::State& state) {
    Copy copy;
    char text[SETTINGS_TEXT_CAPACITY];
    for (auto _ : state) {
        FormatSettingsText(copy.View(), text);
        benchmark::DoNotOptimize(text);
    }
}
BENCHMARK(FormatText);

void ReadDefaultText(benchmark::State& state) {
    Copy copy;
    char text[SETTINGS_TEXT_CAPACITY];
    FormatSettingsText(copy.View(), text);
    for (auto _ : state) {
        ReadSettingsText(copy.View(), text);
        benchmark::DoNotOptimize(copy.fps);
    }
}
BENCHMARK(ReadDefaultText);

void ReadKeysBehindOneMegabyte(benchmark::State& state) {
    Copy copy;
    std::string text(1 << 20, ' ');
    text += "\"resolutionIndex\": 1, \"fullscreen\": true, \"targetFps\": 60, \"showFps\": true";
    for (auto _ : state) {
        ReadSettingsText(copy.View(), text.c_str());
        benchmark::DoNotOptimize(copy.fps);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size()) * 4);  // one search per key
}
BENCHMARK(ReadKeysBehindOneMegabyte)->Unit(benchmark::kMicrosecond);

// Each size lists a folder of its own; after the first rescan every map is known.
void RescanMaps(benchmark::State& state) {
    namespace fs = std::filesystem;
    support::ScratchFolder folder("maps-bench");
    if (chdir(folder.path.c_str()) != 0) std::abort();
    fs::create_directories(MAPS_DIR);
    for (int i = 0; i < state.range(0); ++i)
        std::ofstream(fs::path(MAPS_DIR) / ("map" + std::to_string(i) + ".obj"));
    InitialSilentMapsScan();
    for (auto _ : state) {
        ScanMapsFolder();
        benchmark::DoNotOptimize(mapDisplayNames.data());
    }
    state.counters["maps"] = double(mapFileList.count);
}
BENCHMARK(RescanMaps)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
