// One real window for a whole test program, open from before its first test
// to after its last. raylib gives a program its OpenGL context with the window
// and batches what is drawn: a test loads models and textures and draws only
// with the window open, and reads pixels only after flushing the batch
// (rlDrawRenderBatchActive), so that it holds on raylib 6 as on the engine.
#ifndef QUORLEN_TESTS_TEST_WINDOW_H
#define QUORLEN_TESTS_TEST_WINDOW_H

#include <gtest/gtest.h>

#include "keep_driver_loaded.h"
#include "raylib.h"

namespace support {

class TestWindow : public ::testing::Environment {
  public:
    TestWindow(int width, int height, const char* title) : width_(width), height_(height), title_(title) {}
    void SetUp() override {
        KeepGraphicsDriverLoaded();
        InitWindow(width_, height_, title_);
        // Not fatal: a fatal failure here would skip every test, and a run
        // without its window must fail rather than look skipped.
        if (!IsWindowReady()) ADD_FAILURE() << "no window: the test needs a display";
    }
    void TearDown() override { CloseWindow(); }

  private:
    int width_, height_;
    const char* title_;
};

// Registers the window for the program; at file scope:
//   [[maybe_unused]] const auto* const window = support::OpenTestWindow(640, 480, "models");
inline ::testing::Environment* OpenTestWindow(int width, int height, const char* title) {
    return ::testing::AddGlobalTestEnvironment(new TestWindow(width, height, title));
}

}  // namespace support

#endif  // QUORLEN_TESTS_TEST_WINDOW_H
