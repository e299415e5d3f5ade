// Renderer throughput on the real GL path (Mesa llvmpipe under Xvfb): whole
// frames of 2D shapes, of text, of a level-sized model drawn lit, and of a
// 2048 x 2048 depth pass like the game's shadow map. Prints figures only.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>

#include "raylib.h"
#include "raymath.h"
#include "rlgl.h"

namespace {

const char* DEPTH_VS = R"(#version 330
in vec3 vertexPosition;
uniform mat4 mvp;
void main() { gl_Position = mvp * vec4(vertexPosition, 1.0); }
)";

// An axis-aligned box as 12 triangles with normals, counter-clockwise outside.
Mesh Box(Vector3 centre, Vector3 size) {
    const float faces[6][3][3] = {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}, {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
                                  {{0, 1, 0}, {0, 0, 1}, {1, 0, 0}}, {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}},
                                  {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}}, {{0, 0, -1}, {0, 1, 0}, {1, 0, 0}}};
    const float corners[6][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, -1}, {1, 1}, {-1, 1}};
    Mesh mesh{};
    mesh.vertexCount = 36;
    mesh.triangleCount = 12;
    mesh.vertices = static_cast<float*>(malloc(36 * 3 * sizeof(float)));
    mesh.normals = static_cast<float*>(malloc(36 * 3 * sizeof(float)));
    float half[3] = {size.x / 2, size.y / 2, size.z / 2}, c[3] = {centre.x, centre.y, centre.z};
    for (int f = 0, v = 0; f < 6; f++)
        for (int k = 0; k < 6; k++, v++)
            for (int a = 0; a < 3; a++) {
                const float(*n)[3] = faces[f];
                mesh.vertices[v * 3 + a] =
                    c[a] + (n[0][a] + corners[k][0] * n[1][a] + corners[k][1] * n[2][a]) * half[a];
                mesh.normals[v * 3 + a] = n[0][a];
            }
    return mesh;
}

// A level-like model: `boxes` axis-aligned boxes in a grid, one mesh each.
Model Level(int boxes) {
    Model model{};
    model.transform = MatrixIdentity();
    model.meshCount = boxes;
    model.meshes = static_cast<Mesh*>(calloc(boxes, sizeof(Mesh)));
    model.meshMaterial = static_cast<int*>(calloc(boxes, sizeof(int)));
    model.materialCount = 1;
    model.materials = static_cast<Material*>(calloc(1, sizeof(Material)));
    model.materials[0] = LoadMaterialDefault();
    for (int b = 0; b < boxes; b++) {
        Mesh cube = Box({(b % 10) * 20.0f - 100, 0, (b / 10) * 20.0f - 100}, {8, 2.0f + b % 5, 8});
        UploadMesh(&cube, false);
        model.meshes[b] = cube;
    }
    return model;
}

void Frame2D(benchmark::State& state) {
    int count = (int)state.range(0);
    for (auto _ : state) {
        BeginDrawing();
        ClearBackground(BLACK);
        for (int i = 0; i < count; i++) DrawRectangle(i % 780, (i / 780) % 440, 20, 10, Fade(SKYBLUE, 0.5f));
        EndDrawing();
    }
    state.SetItemsProcessed(state.iterations() * count);
}

void FrameText(benchmark::State& state) {
    static Font font = LoadFont(BENCH_FONT);
    int lines = (int)state.range(0);
    for (auto _ : state) {
        BeginDrawing();
        ClearBackground(BLACK);
        for (int i = 0; i < lines; i++)
            DrawTextEx(font, "Current: 1920x1080  |  Windowed", {10, i * 8.0f}, 16, 2, WHITE);
        EndDrawing();
    }
    state.SetItemsProcessed(state.iterations() * lines);
}

void FrameModel(benchmark::State& state) {
    Model level = Level((int)state.range(0));
    Camera3D camera{{0, 40, 150}, {0, 0, 0}, {0, 1, 0}, 70, CAMERA_PERSPECTIVE};
    for (auto _ : state) {
        BeginDrawing();
        ClearBackground(BLACK);
        BeginMode3D(camera);
        DrawModel(level, {0, 0, 0}, 1, WHITE);
        DrawSphere({600, 500, 600}, 100, RED);
        EndMode3D();
        EndDrawing();
    }
    state.SetItemsProcessed(state.iterations() * level.meshCount);
    UnloadModel(level);
}

void ShadowPass(benchmark::State& state) {
    Model level = Level((int)state.range(0));
    Shader depth = LoadShaderFromMemory(DEPTH_VS, "#version 330\nvoid main() {}\n");
    level.materials[0].shader = depth;
    RenderTexture2D target{};
    target.id = rlLoadFramebuffer();
    target.texture.width = target.texture.height = 2048;
    rlEnableFramebuffer(target.id);
    target.depth.id = rlLoadTextureDepth(2048, 2048, false);
    rlFramebufferAttach(target.id, target.depth.id, RL_ATTACHMENT_DEPTH, RL_ATTACHMENT_TEXTURE2D, 0);
    rlDisableFramebuffer();
    Camera3D sun{{600, 500, 600}, {0, 0, 0}, {0, 1, 0}, 400, CAMERA_ORTHOGRAPHIC};
    for (auto _ : state) {
        BeginTextureMode(target);
        ClearBackground(WHITE);
        BeginMode3D(sun);
        DrawModel(level, {0, 0, 0}, 1, WHITE);
        EndMode3D();
        EndTextureMode();
        BeginDrawing();
        EndDrawing();
    }
    level.materials[0].shader = LoadMaterialDefault().shader;
    UnloadModel(level);
    UnloadShader(depth);
    rlUnloadTexture(target.depth.id);
    rlUnloadFramebuffer(target.id);
}

}  // namespace

BENCHMARK(Frame2D)->Arg(100)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(FrameText)->Arg(10)->Arg(50)->Unit(benchmark::kMillisecond);
BENCHMARK(FrameModel)->Arg(20)->Arg(100)->Unit(benchmark::kMillisecond);
BENCHMARK(ShadowPass)->Arg(20)->Arg(100)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    InitWindow(1280, 720, "renderer benchmark");
    SetTargetFPS(0);  // unpaced: measure the work, not the wait
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    CloseWindow();
    return 0;
}
