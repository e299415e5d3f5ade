// Shared pieces of the renderer tests: one real window for the whole test
// program (under the X display the test is given), a frame drawn and read
// back, and the log lines written while something ran.
#ifndef TESTS_ENGINE_GFX_FIXTURE_H
#define TESTS_ENGINE_GFX_FIXTURE_H

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>

#include "raylib.h"
#include "rlgl.h"
#include "test_window.h"

namespace gfxtest {

constexpr int WIDTH = 800;
constexpr int HEIGHT = 450;

// Draws one frame on black and returns what the window holds before it is
// presented (top-down RGBA), the batch drawn first.
inline Image DrawFrame(const std::function<void()>& draw) {
    BeginDrawing();
    ClearBackground(BLACK);
    draw();
    rlDrawRenderBatchActive();
    Image shot = LoadImageFromScreen();
    EndDrawing();
    return shot;
}

inline std::string CaptureLog(const std::function<void()>& run) {
    fflush(stdout);
    ::testing::internal::CaptureStdout();
    run();
    fflush(stdout);
    return ::testing::internal::GetCapturedStdout();
}

inline bool Near(Color a, Color b, int tolerance = 2) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance;
}

inline std::string Str(Color c) {
    char text[32];
    std::snprintf(text, sizeof text, "(%d, %d, %d, %d)", c.r, c.g, c.b, c.a);
    return text;
}

// True when any pixel of the rectangle is brighter than `threshold` in red.
inline bool AnyLit(const Image& image, int x, int y, int w, int h, int threshold = 100) {
    for (int j = y; j < y + h; j++)
        for (int i = x; i < x + w; i++)
            if (GetImageColor(image, i, j).r > threshold) return true;
    return false;
}

// Bounding box of the lit pixels (red above threshold); width 0 when none.
inline Rectangle LitBounds(const Image& image, int threshold = 100) {
    int minX = image.width, minY = image.height, maxX = -1, maxY = -1;
    for (int y = 0; y < image.height; y++)
        for (int x = 0; x < image.width; x++)
            if (GetImageColor(image, x, y).r > threshold) {
                if (x < minX) minX = x;
                if (y < minY) minY = y;
                if (x > maxX) maxX = x;
                if (y > maxY) maxY = y;
            }
    if (maxX < 0) return {0, 0, 0, 0};
    return {(float)minX, (float)minY, (float)(maxX - minX + 1), (float)(maxY - minY + 1)};
}

}  // namespace gfxtest

#define GFX_TEST_MAIN()                                                              \
    int main(int argc, char** argv) {                                                \
        ::testing::InitGoogleTest(&argc, argv);                                      \
        support::OpenTestWindow(gfxtest::WIDTH, gfxtest::HEIGHT, "engine gfx test"); \
        return RUN_ALL_TESTS();                                                      \
    }

#endif  // TESTS_ENGINE_GFX_FIXTURE_H
