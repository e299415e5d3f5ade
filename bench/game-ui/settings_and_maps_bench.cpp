// Figures for the settings file (format and read of the 90-character text, and
// a read that must search a large file), for a rescan of the maps folder with
// 10 to 30,000 maps (listing, display names, new-map search), known or all
// new, and for frames of the map screen, with and without the notice of new
// maps.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "menu/map_list.h"
#include "menu/menu.h"
#include "menu/screens.h"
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

// Enters `folder` and fills its maps folder with `count` empty maps.
void EnterFolderOfMaps(const support::ScratchFolder& folder, int64_t count) {
    namespace fs = std::filesystem;
    if (chdir(folder.path.c_str()) != 0) std::abort();
    fs::create_directories(MAPS_DIR);
    for (int64_t i = 0; i < count; ++i)
        std::ofstream(fs::path(MAPS_DIR) / ("map" + std::to_string(i) + ".obj"));
}

// Each size lists a folder of its own; after the first rescan every map is known.
void RescanMaps(benchmark::State& state) {
    support::ScratchFolder folder("maps-bench");
    EnterFolderOfMaps(folder, state.range(0));
    InitialSilentMapsScan();
    for (auto _ : state) {
        ScanMapsFolder();
        benchmark::DoNotOptimize(mapDisplayNames.data());
    }
    state.counters["maps"] = double(mapFileList.count);
}
BENCHMARK(RescanMaps)->Arg(10)->Arg(100)->Arg(1000)->Arg(30000)->Unit(benchmark::kMicrosecond);

// A rescan that finds every map new: the scan before it knew as many others,
// all since removed.
void RescanNewMaps(benchmark::State& state) {
    support::ScratchFolder folder("new-maps-bench");
    EnterFolderOfMaps(folder, state.range(0));
    InitialSilentMapsScan();
    std::vector<std::string> removed;
    for (int64_t i = 0; i < state.range(0); ++i)
        removed.push_back(std::string(MAPS_DIR) + "/removed" + std::to_string(i) + ".obj");
    for (auto _ : state) {
        state.PauseTiming();
        knownMapPaths = removed;
        state.ResumeTiming();
        ScanMapsFolder();
        benchmark::DoNotOptimize(newlyAddedMapNames.data());
    }
    state.counters["new"] = double(newlyAddedMapNames.size());
}
BENCHMARK(RescanNewMaps)->Arg(30000)->Unit(benchmark::kMillisecond);

// Whole menu frames of the map screen in a 1920 x 1080 window (needs a display),
// with 10 and 10,000 maps: the cost of a long list per frame; and with 30,000
// maps all new, whose names the notice lists.
void DrawMapScreen(benchmark::State& state) {
    support::ScratchFolder folder("map-screen-bench");
    EnterFolderOfMaps(folder, state.range(0));
    static Font font = [] {
        InitWindow(1920, 1080, "map screen bench");
        return LoadFont(BENCH_FONT);
    }();
    UpdateAndDrawMenu(font, true);  // the menu's first frame reads its settings and assets
    SetTargetFPS(0);                // frames as fast as they can be drawn
    ScanMapsFolder();
    if (state.range(1) != 0) knownMapPaths.clear();
    ScanMapsFolder();  // every map known (no notice), or every map new
    currentScreen = SCREEN_MAP_SELECT;
    for (auto _ : state) UpdateAndDrawMenu(font, true);
    state.counters["maps"] = double(mapFileList.count);
    state.counters["new"] = double(newlyAddedMapNames.size());
}
BENCHMARK(DrawMapScreen)
    ->ArgsProduct({{10, 10000}, {0}})
    ->Args({30000, 1})
    ->ArgNames({"maps", "new"})
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
