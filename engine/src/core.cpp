// The window and the frame: opening and closing, frame pacing and timing, the
// poll at the end of every presented frame, window size, position, monitors
// and fullscreen.
#include <vector>

#include "gfx.h"
#include "input.h"
#include "platform.h"
#include "raylib.h"
#include "screenshot.h"
#include "trace.h"

namespace {

namespace platform = engine::platform;

// Set by a successful InitWindow and cleared by CloseWindow; calls that touch the window or the
// graphics state test it first.
bool windowReady = false;
// Latched: a poll can set it but never clears it, so WindowShouldClose keeps answering true until
// InitWindow next opens a window.
bool closeRequested = false;
bool screenshotRequested = false;  // F12 seen by a poll
int exitKey = KEY_ESCAPE;
unsigned int configFlags = 0;

// Screen size is in the units callers pass to InitWindow and SetWindowSize; render size is in
// framebuffer pixels, and the two differ on a scaled display.
int screenWidth = 0, screenHeight = 0;
int renderWidth = 0, renderHeight = 0;
bool fullscreen = false;
// Written on entering fullscreen and read back on leaving it, so they mean nothing while windowed.
int windowedX = 0, windowedY = 0, windowedWidth = 0, windowedHeight = 0;

double targetFrameSeconds = 0.0;  // 0: no frame-rate target

// Kept between polls so that clearing it reuses the storage instead of allocating every frame.
std::vector<platform::InputEvent> events;

// Keeps the size held here and the one the graphics layer uses in step; a later change to either
// render dimension belongs here.
void UpdateRenderSize(int width, int height) {
    renderWidth = width;
    renderHeight = height;
    engine::gfx::SetFramebufferSize(width, height);
}

// The render size follows the screen size at the window's pixel ratio.
void ResizeScreen(int width, int height) {
    // Needs the old screen size, so it runs before the assignments below. Multiplying first keeps
    // fractional ratios: 800 wide rendered at 1200, resized to 1000, gives 1000 * 1200 / 800 =
    // 1500, where 1200 / 800 alone would truncate to 1. A zero old size falls back to a ratio of
    // one.
    int newRenderWidth = screenWidth > 0 ? width * renderWidth / screenWidth : width;
    int newRenderHeight = screenHeight > 0 ? height * renderHeight / screenHeight : height;
    screenWidth = width;
    screenHeight = height;
    UpdateRenderSize(newRenderWidth, newRenderHeight);
}

void PollInput() {
    namespace input = engine::input;
    input::BeginPoll();
    events.clear();
    platform::PollEvents(events);
    input::ApplyEvents(events);
    double x, y;
    if (platform::CursorPosition(&x, &y))
        input::MovePointerTo({static_cast<float>(x), static_cast<float>(y)});
    if (platform::CloseRequested()) closeRequested = true;
    int width, height;
    // A size that already matches, as after ResizeScreen predicted it correctly, causes no second
    // update.
    if (windowReady && platform::TakeFramebufferResize(&width, &height) &&
        (width != renderWidth || height != renderHeight))
        UpdateRenderSize(width, height);

    // Must follow ApplyEvents, since the key test reads the state this poll has just built.
    // KEY_NULL turns the exit key off.
    if (exitKey != KEY_NULL && IsKeyPressed(exitKey)) closeRequested = true;
    if (IsKeyPressed(KEY_F12)) screenshotRequested = true;
}

}  // namespace

namespace engine::core {

bool HasContext() {
    return windowReady;
}
int ScreenWidth() {
    return screenWidth;
}
int ScreenHeight() {
    return screenHeight;
}

}  // namespace engine::core

extern "C" {

// Replaces the whole set rather than adding to it, and is read when InitWindow runs, so flags must
// be combined in one call made before that.
void SetConfigFlags(unsigned int flags) {
    configFlags = flags;
}

void InitWindow(int width, int height, const char* title) {
    ENGINE_TRACE_TEXT("InitWindow", title, {static_cast<float>(width), static_cast<float>(height)});
    if (windowReady) {
        TraceLog(LOG_WARNING, "WINDOW: Already open");
        return;
    }
    if (width < 1 || height < 1) {
        TraceLog(LOG_WARNING, "WINDOW: Invalid size %d x %d", width, height);
        return;
    }
    platform::WindowOptions options;
    options.resizable = configFlags & FLAG_WINDOW_RESIZABLE;
    options.hidden = configFlags & FLAG_WINDOW_HIDDEN;
    options.msaa4x = configFlags & FLAG_MSAA_4X_HINT;
    options.vsync = configFlags & FLAG_VSYNC_HINT;
    // On failure windowReady stays false, so a loop on WindowShouldClose ends before its first
    // frame.
    if (!platform::OpenWindow(width, height, title != nullptr ? title : "", options)) {
        TraceLog(LOG_WARNING, "WINDOW: Failed to open the window");
        return;
    }
    windowReady = true;
    closeRequested = false;
    fullscreen = false;
    screenWidth = width;
    screenHeight = height;
    // Asked of the platform rather than copied from the arguments, because the framebuffer may
    // have more pixels than the window has units.
    platform::FramebufferSize(&renderWidth, &renderHeight);
    engine::input::Reset();
    platform::StartFrameClock();
    engine::gfx::Init(renderWidth, renderHeight);
    TraceLog(LOG_INFO, "WINDOW: Opened %d x %d (render size %d x %d)", width, height, renderWidth,
             renderHeight);
    // Comes last because ToggleFullscreen returns early unless windowReady is set, and saves the
    // screen size as the one to return to.
    if (configFlags & FLAG_FULLSCREEN_MODE) ToggleFullscreen();
}

void CloseWindow(void) {
    ENGINE_TRACE("CloseWindow");
    if (windowReady) {
        // The graphics layer shuts down while its window still exists.
        engine::gfx::Shutdown();
        platform::CloseWindow();
        windowReady = false;
        fullscreen = false;
        TraceLog(LOG_INFO, "WINDOW: Closed");
    }
    platform::StopFrameClock();
}

bool WindowShouldClose(void) {
    return !windowReady || closeRequested;
}
bool IsWindowReady(void) {
    return windowReady;
}

void SetExitKey(int key) {
    ENGINE_TRACE("SetExitKey", {static_cast<float>(key)});
    exitKey = key;
}

void SetTargetFPS(int fps) {
    ENGINE_TRACE("SetTargetFPS", {static_cast<float>(fps)});
    // 60 gives about 0.0167 seconds a frame; zero or a negative value removes the target.
    targetFrameSeconds = fps > 0 ? 1.0 / fps : 0.0;
}

float GetFrameTime(void) {
    return platform::FrameSeconds();
}

double GetTime(void) {
    return platform::Seconds();
}

int GetFPS(void) {
    return platform::FramesPerSecond();
}

void BeginDrawing(void) {
    ENGINE_TRACE("BeginDrawing");
    if (windowReady) engine::gfx::BeginFrame();
}

void EndDrawing(void) {
    ENGINE_TRACE("EndDrawing");
    if (windowReady) {
        engine::gfx::EndFrame();
        // Taken after the frame is finished but before the swap, which may leave the back buffer
        // undefined. The request came from the poll ending an earlier frame, so F12 captures the
        // frame drawn after it. Clearing the flag first means one attempt per request.
        if (screenshotRequested) {
            screenshotRequested = false;
            engine::screenshot::SaveNumbered();
        }
        platform::SwapBuffers();
    }
    // Pacing and polling go on without a window. Polling after the wait gives the next frame the
    // freshest input.
    platform::EndFrame(targetFrameSeconds);
    PollInput();
}

int GetScreenWidth(void) {
    return screenWidth;
}
int GetScreenHeight(void) {
    return screenHeight;
}
int GetRenderWidth(void) {
    return renderWidth;
}
int GetRenderHeight(void) {
    return renderHeight;
}

void SetWindowSize(int width, int height) {
    ENGINE_TRACE("SetWindowSize", {static_cast<float>(width), static_cast<float>(height)});
    if (!windowReady) return;
    if (width < 1 || height < 1) {
        TraceLog(LOG_WARNING, "WINDOW: Invalid size %d x %d", width, height);
        return;
    }
    platform::SetWindowSize(width, height);
    ResizeScreen(width, height);
}

void SetWindowPosition(int x, int y) {
    ENGINE_TRACE("SetWindowPosition", {static_cast<float>(x), static_cast<float>(y)});
    if (windowReady) platform::SetWindowPosition(x, y);
}

Vector2 GetWindowPosition(void) {
    int x = 0, y = 0;
    if (windowReady) platform::WindowPosition(&x, &y);
    return {static_cast<float>(x), static_cast<float>(y)};
}

bool IsWindowFullscreen(void) {
    return fullscreen;
}

void ToggleFullscreen(void) {
    ENGINE_TRACE("ToggleFullscreen");
    if (!windowReady) return;
    if (!fullscreen) {
        // Position and size must be saved before the switch, which changes what the platform
        // reports.
        platform::WindowPosition(&windowedX, &windowedY);
        windowedWidth = screenWidth;
        windowedHeight = screenHeight;
        // The window's size becomes the video mode; callers size it to the monitor first.
        platform::EnterFullscreen(platform::CurrentMonitor(), screenWidth, screenHeight);
        fullscreen = true;
    } else {
        platform::LeaveFullscreen(windowedX, windowedY, windowedWidth, windowedHeight);
        fullscreen = false;
        // Undoes any SetWindowSize made during fullscreen: entering at 800 x 600 and resizing to
        // 1920 x 1080 still returns to 800 x 600.
        ResizeScreen(windowedWidth, windowedHeight);
    }
}

int GetMonitorCount(void) {
    return platform::MonitorCount();
}
int GetCurrentMonitor(void) {
    return platform::CurrentMonitor();
}

int GetMonitorWidth(int monitor) {
    int width = 0, height = 0;
    if (!platform::MonitorSize(monitor, &width, &height))
        TraceLog(LOG_WARNING, "WINDOW: No monitor %d", monitor);
    return width;
}

int GetMonitorHeight(int monitor) {
    int width = 0, height = 0;
    if (!platform::MonitorSize(monitor, &width, &height))
        TraceLog(LOG_WARNING, "WINDOW: No monitor %d", monitor);
    return height;
}

// Saves at once, unlike F12, which waits for EndDrawing.
void TakeScreenshot(const char* fileName) {
    ENGINE_TRACE_TEXT("TakeScreenshot", fileName);
    engine::screenshot::Save(fileName);
}

}  // extern "C"
