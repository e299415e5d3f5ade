// Load and draw cost of a large level: a generated OBJ of 100,000 triangles
// in 1,000 objects, and the load time of the demo city map. Prints each figure
// over several runs (run under a display, e.g. xvfb-run).
#include <sys/resource.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "../support/spread.h"
#include "raylib.h"
#include "rlgl.h"
#include "scratch_folder.h"

namespace {

// Each object is a 5 x 5 grid of quads lifted into a hill: 50 triangles on top,
// 50 underneath, so 100 triangles per object.
std::string GenerateLevel(int objects) {
    std::string obj = "mtllib bench.mtl\n";
    int vertexBase = 0;
    for (int o = 0; o < objects; o++) {
        float ox = static_cast<float>(o % 40) * 10.0f - 200.0f,
              oz = static_cast<float>(o / 40) * 10.0f - 125.0f;
        obj += "o block" + std::to_string(o) + "\nusemtl m" + std::to_string(o % 4) + "\n";
        for (int layer = 0; layer < 2; layer++) {
            for (int j = 0; j <= 5; j++) {
                for (int i = 0; i <= 5; i++) {
                    float h = layer == 0 ? 2.0f + std::sin(static_cast<float>(i + j)) : 0.0f;
                    obj += "v " + std::to_string(ox + static_cast<float>(i)) + " " + std::to_string(h) + " " +
                           std::to_string(oz + static_cast<float>(j)) + "\nvn 0 " +
                           (layer == 0 ? "1" : "-1") + " 0\n";
                }
            }
            for (int j = 0; j < 5; j++) {
                for (int i = 0; i < 5; i++) {
                    int a = vertexBase + j * 6 + i + 1, b = a + 1, c = a + 6, d = c + 1;
                    if (layer == 0) {
                        obj += "f " + std::to_string(a) + "//" + std::to_string(a) + " " + std::to_string(c) +
                               "//" + std::to_string(c) + " " + std::to_string(d) + "//" + std::to_string(d) +
                               " " + std::to_string(b) + "//" + std::to_string(b) + "\n";
                    } else {
                        obj += "f " + std::to_string(a) + "//" + std::to_string(a) + " " + std::to_string(b) +
                               "//" + std::to_string(b) + " " + std::to_string(d) + "//" + std::to_string(d) +
                               " " + std::to_string(c) + "//" + std::to_string(c) + "\n";
                    }
                }
            }
            vertexBase += 36;
        }
    }
    return obj;
}

// Fresh memory the process touched so far: a renderer that frees and
// re-allocates its buffers every frame shows here.
long MinorPageFaults() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt;
}

// Loads `path` `runs` times; the load times in milliseconds.
std::vector<double> LoadTimes(const char* path, int runs, Model* kept) {
    std::vector<double> times;
    for (int i = 0; i < runs; i++) {
        auto start = bench::Clock::now();
        Model model = LoadModel(path);
        times.push_back(bench::Milliseconds(bench::Clock::now() - start));
        if (i + 1 == runs && kept != nullptr)
            *kept = model;
        else
            UnloadModel(model);
    }
    return times;
}

}  // namespace

int main() {
    const std::filesystem::path& dir = support::ProcessScratchFolder("model-bench");
    std::ofstream(dir / "bench.mtl") << "newmtl m0\nKd 0.8 0.2 0.2\nnewmtl m1\nKd 0.2 0.8 0.2\n"
                                        "newmtl m2\nKd 0.2 0.2 0.8\nnewmtl m3\nKd 0.7 0.7 0.7\n";
    std::ofstream(dir / "bench.obj") << GenerateLevel(1000);
    std::string path = (dir / "bench.obj").string();

    SetTraceLogLevel(LOG_WARNING);
    InitWindow(1280, 720, "model bench");
    SetTargetFPS(0);  // unpaced: the frame takes what drawing it takes

    const int runs = 5;
    Model model = {};
    std::vector<double> bigLoads = LoadTimes(path.c_str(), runs, &model);
    std::vector<double> cityLoads;
    if (FileExists(QUORLEN_CITY_MAP)) cityLoads = LoadTimes(QUORLEN_CITY_MAP, runs, nullptr);
    int triangles = 0;
    for (int i = 0; i < model.meshCount; i++) triangles += model.meshes[i].triangleCount;

    // Each run: frames of the whole model, timed from one EndDrawing return to
    // the next (the frame as the program sees it) and up to the batch flush
    // (what the CPU spends handing the draws over).
    Camera3D camera = {{0, 60, 180}, {0, 0, 0}, {0, 1, 0}, 70, CAMERA_PERSPECTIVE};
    const int warmup = 10, frames = 150;
    std::vector<double> frameMedians, submitMedians, faultsPerFrame;
    for (int run = 0; run < runs; run++) {
        std::vector<double> frameTimes, submitTimes;
        long faultsBefore = 0;
        auto previous = bench::Clock::now();
        for (int f = 0; f < warmup + frames; f++) {
            auto start = bench::Clock::now();
            BeginDrawing();
            ClearBackground(BLACK);
            BeginMode3D(camera);
            DrawModel(model, Vector3{0, 0, 0}, 1.0f, WHITE);
            EndMode3D();
            rlDrawRenderBatchActive();
            auto submitted = bench::Clock::now();
            EndDrawing();
            auto end = bench::Clock::now();
            if (f + 1 == warmup) faultsBefore = MinorPageFaults();
            if (f >= warmup) {
                submitTimes.push_back(bench::Milliseconds(submitted - start));
                frameTimes.push_back(bench::Milliseconds(end - previous));
            }
            previous = end;
        }
        faultsPerFrame.push_back(static_cast<double>(MinorPageFaults() - faultsBefore) / frames);
        frameMedians.push_back(bench::Median(frameTimes));
        submitMedians.push_back(bench::Median(submitTimes));
    }
    UnloadModel(model);
    CloseWindow();

    std::printf("model: %d meshes, %d triangles; city map: %s\n", model.meshCount, triangles,
                cityLoads.empty() ? "not found" : QUORLEN_CITY_MAP);
    std::printf("per run: one load; %d frames, median of each run\n", frames);
    bench::PrintSpread("LoadModel, generated model", bigLoads, "ms", 1);
    bench::PrintSpread("LoadModel, city map", cityLoads, "ms", 1);
    bench::PrintSpread("frame, EndDrawing to EndDrawing", frameMedians, "ms");
    bench::PrintSpread("draw submission up to batch flush", submitMedians, "ms");
    bench::PrintSpread("page faults per frame", faultsPerFrame, "", 1);
    return 0;
}
