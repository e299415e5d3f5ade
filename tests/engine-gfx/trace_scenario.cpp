// Scripted mode records the renderer's drawing calls with their arguments: a
// small program draws one frame of every recorded kind, and the scenario reads
// that frame back from the trace.
#include <cstring>

#include "engine_script.h"
#include "keep_driver_loaded.h"
#include "raylib.h"
#include "raymath.h"

// Draws the same frame over and over with mostly distinct numbers in its calls, so that a swapped
// argument shows in the trace. The scenario further down steps this program, looks up the recorded
// calls by name and compares their arguments, colours and texts with the literals used here, so
// the two must be changed together. It then asks for the window to close and checks the unloading
// that follows the loop.
int main() {
    KeepGraphicsDriverLoaded();
    InitWindow(320, 240, "trace");
    Image image = GenImageColor(4, 2, WHITE);
    Texture2D texture = LoadTextureFromImage(image);
    UnloadImage(image);
    Font font = LoadFont("missing-font.ttf");
    // Only the texture's size is filled in and no render texture is created, so the scenario
    // expects 0, 2048, 2048.
    RenderTexture2D target{};
    target.texture.width = target.texture.height = 2048;
    // A model without meshes has nothing to draw, yet its DrawModel call must still be recorded.
    Model empty{};
    Model missing = LoadModel("missing.obj");
    Shader shader = LoadShaderFromMemory(nullptr, nullptr);
    Camera3D camera{{1, 2, 3}, {0, 0, 0}, {0, 1, 0}, 70, CAMERA_PERSPECTIVE};
    while (!WindowShouldClose()) {
        BeginTextureMode(target);
        ClearBackground(WHITE);
        EndTextureMode();
        BeginDrawing();
        ClearBackground(Color{15, 15, 25, 255});
        BeginMode3D(camera);
        DrawModel(empty, {0, 0, 0}, 1, WHITE);
        DrawSphere({600, 500, 600}, 100, Color{255, 44, 44, 255});
        DrawLine3D({0, 1, 0}, {4, 5, 6}, BLACK);
        BeginShaderMode(shader);
        DrawMesh(Mesh{}, Material{}, MatrixTranslate(7, 8, 9));
        EndShaderMode();
        EndMode3D();
        DrawRectangle(1, 2, 3, 4, RED);
        DrawRectangleLinesEx({5, 6, 7, 8}, 1.5f, WHITE);
        DrawCircle(10, 11, 12.5f, GREEN);
        DrawCircleLines(13, 14, 15, BLUE);
        DrawLine(16, 17, 18, 19, WHITE);
        DrawTexturePro(texture, {0, 0, 4, 2}, {20, 21, 40, 20}, {0, 0}, 0, Fade(WHITE, 0.5f));
        DrawTextEx(font, "YOU DIED", {100, 110}, 24, 2, Fade(RED, 0.5f));
        DrawFPS(10, 10);
        ExportImage(Image{}, "never-written.png");  // no pixels: recorded, but writes nothing
        EndDrawing();
    }
    UnloadModel(missing);
    UnloadTexture(texture);
    CloseWindow();
    return script::Failures() ? 1 : 0;
}

namespace {

// A call that was not recorded is a null pointer and counts as a mismatch. The lists must agree in
// length as well as in value; exact comparison works because figures such as 12.5 and 1.5 have
// exact float forms.
bool Args(const script::Call* call, std::vector<float> expected) {
    return call && call->args == expected;
}

bool Colour(const script::Call* call, Color c) {
    return call && call->color.r == c.r && call->color.g == c.g && call->color.b == c.b &&
           call->color.a == c.a;
}

}  // namespace

SCENARIO("drawing calls reach the trace with their arguments") {
    script::Frame f = game.Step();
    // One clear comes from the texture pass and one from the frame itself.
    CHECK(f.Count("ClearBackground") == 2);
    CHECK(Args(f.First("BeginTextureMode"), {0, 2048, 2048}));
    CHECK(f.Has("EndTextureMode"));
    // Position, target and up vector come first, then the field of view and the projection, where
    // perspective is 0.
    CHECK(Args(f.First("BeginMode3D"), {1, 2, 3, 0, 0, 0, 0, 1, 0, 70, 0}));
    CHECK(Args(f.First("DrawModel"), {0, 0, 0, 1}) && Colour(f.First("DrawModel"), WHITE));
    CHECK(Args(f.First("DrawSphere"), {600, 500, 600, 100}) &&
          Colour(f.First("DrawSphere"), {255, 44, 44, 255}));
    CHECK(Args(f.First("DrawLine3D"), {0, 1, 0, 4, 5, 6}));
    CHECK(f.Has("EndMode3D"));
    // LoadModel is called before the loop, so the first step's frame also holds the calls made
    // during start-up.
    CHECK(f.WithText("LoadModel", "missing.obj").size() == 1);
    const script::Call* shader = f.First("BeginShaderMode");
    // The shader's id is not known in advance, so it is only required to be above 0.
    CHECK(shader && shader->args.size() == 1 && shader->args[0] > 0 && f.Has("EndShaderMode"));
    CHECK(Args(f.First("DrawMesh"), {0, 7, 8, 9}));
    CHECK(Args(f.First("ExportImage"), {0, 0}) && f.First("ExportImage")->text == "never-written.png");
    CHECK(Args(f.First("DrawRectangle"), {1, 2, 3, 4}) && Colour(f.First("DrawRectangle"), RED));
    CHECK(Args(f.First("DrawRectangleLinesEx"), {5, 6, 7, 8, 1.5f}));
    CHECK(Args(f.First("DrawCircle"), {10, 11, 12.5f}) && Colour(f.First("DrawCircle"), GREEN));
    CHECK(Args(f.First("DrawCircleLines"), {13, 14, 15}));
    CHECK(Args(f.First("DrawLine"), {16, 17, 18, 19}));
    const script::Call* tex = f.First("DrawTexturePro");
    // Places 1 and 2 match the texture's size of 4 x 2, and places 7 and 9 the destination's x of
    // 20 and width of 40.
    CHECK(tex && tex->args.size() == 14 && tex->args[1] == 4 && tex->args[2] == 2 && tex->args[7] == 20 &&
          tex->args[9] == 40);
    // Half of 255 is 127.5, and the fraction is dropped, so the faded alpha is 127.
    CHECK(Colour(tex, {255, 255, 255, 127}));
    const script::Call* text = f.First("DrawTextEx");
    CHECK(text && text->text == "YOU DIED" && Args(text, {100, 110, 24, 2}) &&
          Colour(text, {230, 41, 55, 127}));
    CHECK(f.First("DrawFPS") && f.First("DrawFPS")->args[0] == 10 && f.First("DrawFPS")->args[1] == 10);
    // Each call is recorded once, not again by the calls it is made of.
    CHECK(f.Count("DrawRectangleRec") == 0 && f.Count("DrawText") == 0);
    game.RequestClose();
    // The unloading after the loop is recorded in a frame that is not presented, so the scenario
    // steps on until it gets one.
    script::Frame shutDown = game.StepUntil([](const script::Frame& s) { return !s.presented; }, 3);
    CHECK(game.Ended());
    CHECK(Args(shutDown.First("UnloadModel"), {0, 1}));  // no meshes, the default material
}
