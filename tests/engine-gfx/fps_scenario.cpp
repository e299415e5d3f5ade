// DrawFPS draws exactly what DrawText draws for "%2i FPS" at size 20 in the
// default font, in LIME from 30 FPS up, ORANGE below 30 and RED below 15.
// Scripted mode fixes the frame time and with it GetFPS: each frame draws the
// counter and then the text it should be, and compares the two pixel for pixel.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine_script.h"
#include "keep_driver_loaded.h"
#include "raylib.h"
#include "rlgl.h"

namespace {

// What the counter should show; the scenario sets it while the game waits at its poll.
const char* expectedText = "";
Color expectedColour = BLANK;
// What the last frame found.
bool sameAsExpected = false;
bool drewSomething = false;

bool SamePixels(Image a, Image b) {
    return a.data && b.data && a.width == b.width && a.height == b.height &&
           std::memcmp(a.data, b.data, size_t(a.width) * size_t(a.height) * 4) == 0;
}

bool AnyLit(Image image) {
    for (int y = 0; y < image.height; y++)
        for (int x = 0; x < image.width; x++) {
            Color c = GetImageColor(image, x, y);
            if (c.r + c.g + c.b > 0) return true;
        }
    return false;
}

bool SameColour(Color a, Color b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

}  // namespace

int main() {
    KeepGraphicsDriverLoaded();
    InitWindow(320, 240, "fps counter");
    while (!WindowShouldClose()) {
        BeginDrawing();
        ClearBackground(BLACK);
        DrawFPS(10, 10);
        rlDrawRenderBatchActive();
        Image counter = LoadImageFromScreen();
        ClearBackground(BLACK);
        DrawText(expectedText, 10, 10, 20, expectedColour);
        rlDrawRenderBatchActive();
        Image reference = LoadImageFromScreen();
        sameAsExpected = SamePixels(counter, reference);
        drewSomething = AnyLit(counter);
        UnloadImage(counter);
        UnloadImage(reference);
        EndDrawing();
    }
    CloseWindow();
    return script::Failures() ? 1 : 0;
}

SCENARIO("the FPS counter shows the rate, two digits wide, in the rate's colour") {
    struct Case {
        float frameTime;
        const char* text;
        Color colour;
    } cases[] = {
        {1 / 60.0f, "60 FPS", LIME},   {1 / 120.0f, "120 FPS", LIME}, {1 / 30.0f, "30 FPS", LIME},
        {1 / 29.0f, "29 FPS", ORANGE}, {1 / 15.0f, "15 FPS", ORANGE}, {1 / 14.0f, "14 FPS", RED},
        {1 / 5.0f, " 5 FPS", RED},
    };
    game.Step();
    for (const Case& c : cases) {
        game.SetFrameTime(c.frameTime);
        expectedText = c.text;
        expectedColour = c.colour;
        script::Frame f = game.Step();
        const script::Call* fps = f.First("DrawFPS");
        std::printf("case \"%s\": counter %s\n", c.text, sameAsExpected ? "matches" : "differs");
        CHECK(f.frameTime == c.frameTime);
        CHECK(fps != nullptr && fps->args.size() == 3 && fps->args[2] == float(std::atoi(c.text)));
        CHECK(drewSomething && sameAsExpected);
    }
    // The colours are raylib's own.
    CHECK(SameColour(LIME, Color{0, 158, 47, 255}) && SameColour(ORANGE, Color{255, 161, 0, 255}) &&
          SameColour(RED, Color{230, 41, 55, 255}));
    game.RequestClose();
    game.StepUntil([](const script::Frame&) { return false; }, 3);
    CHECK(game.Ended());
}
