// The real window on the DISPLAY the test is given: sizes, monitors,
// fullscreen, position, frame pacing's lower bound and the calls made without
// a window, and screenshots taken to a name that is a link.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "raylib.h"
#include "scratch_folder.h"

namespace {

void Frames(int count) {
    for (int i = 0; i < count; ++i) {
        BeginDrawing();
        EndDrawing();
    }
}

TEST(NoWindow, CallsHaveDefinedOutcomes) {
    EXPECT_FALSE(IsWindowReady());
    EXPECT_TRUE(WindowShouldClose());  // a loop without a window ends at once
    SetWindowSize(640, 480);
    ToggleFullscreen();
    EXPECT_FALSE(IsWindowFullscreen());
    BeginDrawing();
    EndDrawing();
    CloseWindow();
    EXPECT_FALSE(IsWindowReady());
}

class Window : public ::testing::Test {
  protected:
    void SetUp() override {
        InitWindow(800, 450, "window test");
        ASSERT_TRUE(IsWindowReady());
    }
    void TearDown() override { CloseWindow(); }
};

TEST_F(Window, OpensAtItsSizeAndResizesAtOnce) {
    EXPECT_EQ(GetScreenWidth(), 800);
    EXPECT_EQ(GetScreenHeight(), 450);
    EXPECT_EQ(GetRenderWidth(), 800);
    EXPECT_FALSE(WindowShouldClose());
    EXPECT_FALSE(IsCursorHidden());
    SetWindowSize(1280, 720);
    EXPECT_EQ(GetScreenWidth(), 1280);
    EXPECT_EQ(GetScreenHeight(), 720);
    EXPECT_EQ(GetRenderWidth(), 1280);
    SetWindowSize(0, 720);  // ignored
    EXPECT_EQ(GetScreenWidth(), 1280);
    Frames(2);
    EXPECT_EQ(GetRenderHeight(), 720);
}

TEST_F(Window, MonitorsAndPosition) {
    ASSERT_GE(GetMonitorCount(), 1);
    int monitor = GetCurrentMonitor();
    EXPECT_GE(monitor, 0);
    EXPECT_GT(GetMonitorWidth(monitor), 0);
    EXPECT_GT(GetMonitorHeight(monitor), 0);
    EXPECT_EQ(GetMonitorWidth(GetMonitorCount()), 0);
    EXPECT_EQ(GetMonitorHeight(-1), 0);

    // Centred as the window settings do it.
    SetWindowSize(640, 360);
    int x = (GetMonitorWidth(monitor) - 640) / 2, y = (GetMonitorHeight(monitor) - 360) / 2;
    SetWindowPosition(x, y);
    Frames(2);
    Vector2 position = GetWindowPosition();
    EXPECT_EQ(position.x, x);
    EXPECT_EQ(position.y, y);
}

TEST_F(Window, FullscreenTakesTheMonitorSizeAndComesBack) {
    int monitor = GetCurrentMonitor();
    int width = GetMonitorWidth(monitor), height = GetMonitorHeight(monitor);
    SetWindowSize(width, height);
    ToggleFullscreen();
    EXPECT_TRUE(IsWindowFullscreen());
    EXPECT_EQ(GetScreenWidth(), width);
    EXPECT_EQ(GetScreenHeight(), height);
    EXPECT_EQ(GetCurrentMonitor(), monitor);
    Frames(2);
    ToggleFullscreen();
    EXPECT_FALSE(IsWindowFullscreen());
    SetWindowSize(1280, 720);
    EXPECT_EQ(GetScreenWidth(), 1280);
    Frames(2);
    EXPECT_EQ(GetRenderWidth(), 1280);
}

TEST_F(Window, FrameLastsAtLeastTheTargetAndKeepsItsTimeAllFrame) {
    SetTargetFPS(60);
    Frames(1);
    for (int i = 0; i < 10; ++i) {
        float frameTime = GetFrameTime();
        EXPECT_GE(frameTime, 1.0f / 60.0f - 1e-5f);  // the wait never ends early
        Frames(0);
        EXPECT_EQ(GetFrameTime(), frameTime);  // the same value until the next poll
        Frames(1);
    }
    EXPECT_GT(GetFPS(), 0);
    EXPECT_LE(GetFPS(), 61);
    EXPECT_GT(GetTime(), 10.0 / 60.0);
}

TEST_F(Window, CursorCallsCentreThePointer) {
    Frames(1);
    // A program's own move shows at once; until the next poll the delta runs
    // to it from where the pointer stood before that poll, as the poll's did.
    Vector2 before{GetMousePosition().x - GetMouseDelta().x, GetMousePosition().y - GetMouseDelta().y};
    SetMousePosition(10, 20);
    EXPECT_EQ(GetMouseX(), 10);
    EXPECT_EQ(GetMouseY(), 20);
    EXPECT_EQ(GetMouseDelta().x, 10 - before.x);
    EXPECT_EQ(GetMouseDelta().y, 20 - before.y);
    DisableCursor();
    EXPECT_TRUE(IsCursorHidden());
    EXPECT_EQ(GetMousePosition().x, 400);
    EXPECT_EQ(GetMousePosition().y, 225);
    EXPECT_EQ(GetMouseDelta().x, 400 - before.x);
    EXPECT_EQ(GetMouseDelta().y, 225 - before.y);
    EnableCursor();
    EXPECT_FALSE(IsCursorHidden());
    EXPECT_EQ(GetMousePosition().x, 400);
    HideCursor();
    EXPECT_TRUE(IsCursorHidden());
    ShowCursor();
    EXPECT_FALSE(IsCursorHidden());
}

TEST_F(Window, UnknownKeysAndButtonsAreNeverDown) {
    for (int key : {-1, 512, 100000}) {
        EXPECT_FALSE(IsKeyDown(key));
        EXPECT_FALSE(IsKeyPressed(key));
        EXPECT_FALSE(IsKeyReleased(key));
        EXPECT_TRUE(IsKeyUp(key));
    }
    for (int button : {-1, 8}) {
        EXPECT_FALSE(IsMouseButtonDown(button));
        EXPECT_FALSE(IsMouseButtonPressed(button));
        EXPECT_TRUE(IsMouseButtonUp(button));
    }
}

// A picture taken to a name that is a link replaces the link itself: nothing
// is written where the link leads, whether a file is there or nothing yet.
TEST_F(Window, ScreenshotReplacesALinkAtItsNameAndNeverWritesThroughIt) {
    namespace fs = std::filesystem;
    support::ScratchFolder scratch("engine-core-screenshot-links");
    const fs::path game = scratch.path / "game", outside = scratch.path / "outside";
    fs::create_directories(game);
    fs::create_directories(outside);
    std::ofstream(outside / "kept.png") << "kept";
    fs::create_symlink(outside / "kept.png", game / "to-a-file.png");
    fs::create_symlink(outside / "missing.png", game / "dangling.png");
    auto read = [](const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    };
    for (const char* name : {"to-a-file.png", "dangling.png"}) {
        SCOPED_TRACE(name);
        BeginDrawing();
        ClearBackground(SKYBLUE);
        TakeScreenshot((game / name).string().c_str());
        EndDrawing();
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(game / name)));
        EXPECT_EQ(read(game / name).substr(0, 8), "\x89PNG\r\n\x1a\n");
    }
    EXPECT_TRUE(read(outside / "kept.png") == "kept") << "the file a link named was written";
    EXPECT_FALSE(fs::exists(fs::symlink_status(outside / "missing.png")));
}

}  // namespace
