// The scripted engine without a scenario: the null backend that unit tests of
// game code run on. The frame time is the one the test sets, frames don't
// wait, and neither the display's pointer nor its keyboard reaches the game.
#include <gtest/gtest.h>

#include "engine_script.h"
#include "raylib.h"

namespace {

void Frames(int count) {
    for (int i = 0; i < count; ++i) {
        BeginDrawing();
        EndDrawing();
    }
}

TEST(NullBackend, GameCodeReadsTheFrameTimeItSets) {
    struct Case {
        float set, frameTime;
        int fps;
    } cases[] = {{0.02f, 0.02f, 50}, {1.0f / 60.0f, 1.0f / 60.0f, 60}, {-1.0f, 0.0f, 0}};
    for (Case c : cases) {
        script::SetFrameTime(c.set);
        EXPECT_EQ(GetFrameTime(), c.frameTime);
        EXPECT_EQ(GetFPS(), c.fps);
    }
}

TEST(NullBackend, AWindowKeepsTheSetFrameTimeAndHearsNoInput) {
    script::SetFrameTime(0.25f);
    InitWindow(320, 240, "null backend");
    ASSERT_TRUE(IsWindowReady());
    SetTargetFPS(60);
    SetMousePosition(30, 40);
    Frames(3);
    EXPECT_EQ(GetFrameTime(), 0.25f);
    EXPECT_EQ(GetFPS(), 4);
    EXPECT_EQ(GetMouseX(), 30);
    EXPECT_EQ(GetMouseY(), 40);
    EXPECT_EQ(GetMouseDelta().x, 0);
    EXPECT_FALSE(WindowShouldClose());
    CloseWindow();
}

}  // namespace
