// Decode time of each of the game's pictures from bytes in memory: through
// the engine (header check, then the decoder under its budget) and straight
// through stb_image, the floor the engine's figure should sit near.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "raylib.h"

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb_image.h>

namespace {

std::vector<unsigned char> Picture(const std::string& name) {
    std::ifstream in(std::string(PICTURES) + "/" + name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

void BM_Engine(benchmark::State& state, const std::string& name) {
    const std::vector<unsigned char> bytes = Picture(name);
    SetTraceLogLevel(LOG_WARNING);
    for (auto _ : state) {
        Image image = LoadImageFromMemory(".png", bytes.data(), int(bytes.size()));
        if (!image.data) return state.SkipWithError("not decoded");
        UnloadImage(image);
    }
}

void BM_Stb(benchmark::State& state, const std::string& name) {
    const std::vector<unsigned char> bytes = Picture(name);
    for (auto _ : state) {
        int width = 0, height = 0, channels = 0;
        unsigned char* pixels =
            stbi_load_from_memory(bytes.data(), int(bytes.size()), &width, &height, &channels, 0);
        if (!pixels) return state.SkipWithError("not decoded");
        stbi_image_free(pixels);
    }
}

}  // namespace

int main(int argc, char** argv) {
    for (const char* name : {"bc.png", "logo.png", "die.png"}) {
        benchmark::RegisterBenchmark((std::string("BM_Engine/") + name).c_str(), BM_Engine, name)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark((std::string("BM_Stb/") + name).c_str(), BM_Stb, name)
            ->Unit(benchmark::kMillisecond);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
