// Prints the frame time of the shadow pass plus the lit pass, drawn by the
// game's own level scene, on the city demo map at 1280 x 720. Run under a
// display (xvfb-run -a -s "-screen 0 1920x1080x24").
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <vector>

#include "core/level.h"
#include "core/screens.h"
#include "core/shadow.h"
#include "menu/menu.h"
#include "raylib.h"
#include "rlgl.h"

using Clock = std::chrono::steady_clock;

static double Milliseconds(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

static void Report(const char* what, std::vector<double> ms) {
    std::sort(ms.begin(), ms.end());
    double sum = 0;
    for (double m : ms) sum += m;
    double mean = sum / ms.size();
    double var = 0;
    for (double m : ms) var += (m - mean) * (m - mean);
    std::printf("%-28s mean %7.3f ms  sd %6.3f  min %7.3f  median %7.3f  max %7.3f  (%zu frames)\n", what,
                mean, std::sqrt(var / ms.size()), ms.front(), ms[ms.size() / 2], ms.back(), ms.size());
}

int main(int argc, char** argv) {
    const char* map = argc > 1 ? argv[1] : CITY_MAP;
    const int frames = argc > 2 ? std::atoi(argv[2]) : 200;
    InitWindow(1280, 720, "Quorlen shadow bench");
    SetTargetFPS(100000);  // no pacing: measure the work
    LoadShadowResources();

    std::snprintf(GetSelectedMapPath(), 512, "%s", map);
    LoadSelectedMap();
    if (!levelModelLoaded) {
        std::printf("could not load %s\n", map);
        CloseWindow();
        return 1;
    }
    int triangles = 0;
    for (int i = 0; i < levelModel.meshCount; i++) triangles += levelModel.meshes[i].triangleCount;
    std::printf("map %s: %d meshes, %d triangles, %d materials\n", map, levelModel.meshCount, triangles,
                levelModel.materialCount);

    Camera3D camera = {};
    camera.position = Vector3{0.0f, 6.5f, 0.0f};
    camera.up = Vector3{0.0f, 1.0f, 0.0f};
    camera.fovy = 70.0f;
    camera.projection = CAMERA_PERSPECTIVE;

    const int warmUp = 10;
    auto aim = [&camera](int frame) {  // turn around the spawn point
        float yaw = 0.03f * static_cast<float>(frame);
        camera.target = Vector3{std::sin(yaw), 6.3f, -std::cos(yaw)};
    };

    // Frames as the playing and pause frames draw the level.
    std::vector<double> scenesMs, presentMs, frameMs;
    for (int i = 0; i < frames + warmUp; i++) {
        aim(i);
        Clock::time_point t0 = Clock::now();
        DrawLevelScene(camera, false);
        rlDrawRenderBatchActive();
        Clock::time_point t1 = Clock::now();
        EndDrawing();
        Clock::time_point t2 = Clock::now();
        if (i < warmUp) continue;
        scenesMs.push_back(Milliseconds(t1 - t0));
        presentMs.push_back(Milliseconds(t2 - t1));
        frameMs.push_back(Milliseconds(t2 - t0));
    }
    // The shadow pass on its own share of those frames.
    std::vector<double> shadowMs;
    for (int i = 0; i < frames + warmUp; i++) {
        aim(i);
        Clock::time_point t0 = Clock::now();
        RenderShadowMap();
        rlDrawRenderBatchActive();
        if (i >= warmUp) shadowMs.push_back(Milliseconds(Clock::now() - t0));
    }
    std::printf("(CPU-side submission; the GPU's work shows in the frame total, which includes the swap)\n");
    Report("shadow pass alone", shadowMs);
    Report("shadow + lit pass", scenesMs);
    Report("present", presentMs);
    Report("frame", frameMs);

    UnloadModel(levelModel);
    UnloadShadowResources();
    CloseWindow();
    return 0;
}
