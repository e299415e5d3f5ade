// Without a window the renderer draws nothing and fails nothing: game code
// and model loading can be tested on the CPU alone. Text still measures in
// the default font.
#include <gtest/gtest.h>

#include <cstdlib>

#include "raylib.h"
#include "rlgl.h"

namespace {

TEST(Headless, DrawingCallsDoNothing) {
    BeginDrawing();
    ClearBackground(BLACK);
    BeginMode3D(Camera3D{{0, 0, 10}, {0, 0, 0}, {0, 1, 0}, 70, CAMERA_PERSPECTIVE});
    DrawSphere({0, 0, 0}, 1, RED);
    DrawLine3D({0, 0, 0}, {1, 1, 1}, RED);
    DrawCube({0, 0, 0}, 1, 1, 1, RED);
    DrawModel(Model{}, {0, 0, 0}, 1, WHITE);
    EndMode3D();
    BeginTextureMode(RenderTexture2D{});
    EndTextureMode();
    DrawRectangle(0, 0, 10, 10, RED);
    DrawRectangleLinesEx({0, 0, 10, 10}, 1.5f, RED);
    DrawCircle(5, 5, 3, RED);
    DrawCircleLines(5, 5, 3, RED);
    DrawLine(0, 0, 5, 5, RED);
    DrawTexturePro(Texture2D{}, {0, 0, 1, 1}, {0, 0, 1, 1}, {0, 0}, 0, WHITE);
    DrawText("text", 0, 0, 20, WHITE);
    DrawTextEx(GetFontDefault(), "text", {0, 0}, 20, 2, WHITE);
    DrawFPS(10, 10);
    EndDrawing();
    rlActiveTextureSlot(10);
    rlEnableTexture(1);
    EXPECT_EQ(LoadImageFromScreen().data, nullptr);
}

TEST(Headless, LoadersFailQuietlyToEmptyObjects) {
    EXPECT_EQ(rlLoadFramebuffer(), 0u);
    EXPECT_EQ(rlLoadTextureDepth(64, 64, false), 0u);
    EXPECT_FALSE(rlFramebufferComplete(0));
    EXPECT_EQ(LoadRenderTexture(64, 64).id, 0u);
    Image image = GenImageColor(2, 2, RED);
    EXPECT_EQ(LoadTextureFromImage(image).id, 0u);
    UnloadImage(image);
    Shader shader = LoadShaderFromMemory("#version 330\nvoid main() {}", nullptr);
    EXPECT_EQ(GetShaderLocation(shader, "mvp"), -1);
    UnloadShader(shader);
    EXPECT_EQ(LoadFont(TEST_FONT).texture.id, 0u);
}

TEST(Headless, UploadMeshLeavesACpuMeshAlone) {
    Mesh mesh{};
    mesh.vertexCount = 3;
    mesh.triangleCount = 1;
    mesh.vertices = static_cast<float*>(calloc(9, sizeof(float)));
    UploadMesh(&mesh, false);
    EXPECT_EQ(mesh.vaoId, 0u);
    EXPECT_EQ(mesh.vboId, nullptr);
    UnloadMesh(mesh);
}

TEST(Headless, DefaultFontStillMeasures) {
    EXPECT_GT(MeasureText("Hello", 20), 20);
    EXPECT_EQ(MeasureText("Hello", 40) > MeasureText("Hello", 20), true);
}

}  // namespace
