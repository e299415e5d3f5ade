// Load and draw cost of a large level: a generated OBJ of 100,000 triangles
// in 1,000 objects. Prints load time and draw time per frame (run under a
// display, e.g. xvfb-run).
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "raylib.h"
#include "rlgl.h"

namespace {

using Clock = std::chrono::steady_clock;

double Milliseconds(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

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

}  // namespace

int main() {
    std::filesystem::path dir = std::filesystem::temp_directory_path() / "quorlen-model-bench";
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "bench.mtl") << "newmtl m0\nKd 0.8 0.2 0.2\nnewmtl m1\nKd 0.2 0.8 0.2\n"
                                        "newmtl m2\nKd 0.2 0.2 0.8\nnewmtl m3\nKd 0.7 0.7 0.7\n";
    std::ofstream(dir / "bench.obj") << GenerateLevel(1000);
    std::string path = (dir / "bench.obj").string();

    SetTraceLogLevel(LOG_WARNING);
    InitWindow(1280, 720, "model bench");
    SetTargetFPS(1000);

    const int loads = 5;
    std::vector<double> loadTimes;
    Model model = {};
    for (int i = 0; i < loads; i++) {
        if (i > 0) UnloadModel(model);
        auto start = Clock::now();
        model = LoadModel(path.c_str());
        loadTimes.push_back(Milliseconds(Clock::now() - start));
    }
    int triangles = 0;
    for (int i = 0; i < model.meshCount; i++) triangles += model.meshes[i].triangleCount;

    Camera3D camera = {{0, 60, 180}, {0, 0, 0}, {0, 1, 0}, 70, CAMERA_PERSPECTIVE};
    const int frames = 200;
    std::vector<double> drawTimes;
    for (int f = 0; f < frames; f++) {
        auto start = Clock::now();
        BeginDrawing();
        ClearBackground(BLACK);
        BeginMode3D(camera);
        DrawModel(model, Vector3{0, 0, 0}, 1.0f, WHITE);
        EndMode3D();
        rlDrawRenderBatchActive();
        drawTimes.push_back(Milliseconds(Clock::now() - start));
        EndDrawing();
    }
    UnloadModel(model);
    CloseWindow();

    auto stats = [](const std::vector<double>& v, size_t skip) {
        double sum = 0, mn = 1e30, mx = 0;
        for (size_t i = skip; i < v.size(); i++)
            sum += v[i], mn = std::fmin(mn, v[i]), mx = std::fmax(mx, v[i]);
        std::printf("mean %.3f ms  min %.3f ms  max %.3f ms\n", sum / static_cast<double>(v.size() - skip),
                    mn, mx);
    };
    std::printf("model: %d meshes, %d triangles\n", model.meshCount, triangles);
    std::printf("LoadModel (%d runs): ", loads);
    stats(loadTimes, 0);
    std::printf("DrawModel per frame, CPU side incl. batch flush (%d frames): ", frames - 10);
    stats(drawTimes, 10);
    return 0;
}
