// The window and the frame: opening and closing, frame pacing and timing, the
// poll at the end of every presented frame, window size, position, monitors
// and fullscreen.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <thread>
#include <vector>

#include "gfx.h"
#include "input.h"
#include "platform.h"
#include "raylib.h"
#include "screenshot.h"
#include "script_mode.h"
#include "trace.h"

namespace {

using Clock = std::chrono::steady_clock;

bool windowReady = false;
bool closeRequested = false;
bool screenshotRequested = false;  // F12 seen by a poll
int exitKey = KEY_ESCAPE;
unsigned int configFlags = 0;

int screenWidth = 0, screenHeight = 0;
int renderWidth = 0, renderHeight = 0;
bool fullscreen = false;
int windowedX = 0, windowedY = 0, windowedWidth = 0, windowedHeight = 0;

// Frame pacing: a frame lasts from the end of one EndDrawing wait to the next.
double targetFrameSeconds = 0.0;  // 0: no frame-rate target
Clock::time_point clockStart = Clock::now();
Clock::time_point frameStart = clockStart;
float frameSeconds = 0.0f;
constexpr int FPS_AVERAGE_FRAMES = 30;
float recentFrames[FPS_AVERAGE_FRAMES];
int recentCount = 0, recentNext = 0;

std::vector<engine::platform::InputEvent> events;

void Record(const char* name, std::initializer_list<float> args = {}) {
    ENGINE_TRACE(name, args);
}

void RememberFrameTime(float seconds) {
    recentFrames[recentNext] = seconds;
    recentNext = (recentNext + 1) % FPS_AVERAGE_FRAMES;
    if (recentCount < FPS_AVERAGE_FRAMES) ++recentCount;
}

// Sleeps most of the way, then spins for the last share of the wait (5%, but
// no less than the platform's sleep may overshoot): a sleep alone wakes late,
// a longer spin only burns CPU. One policy for every platform; steady_clock
// is QueryPerformanceCounter on Windows.
void WaitUntil(Clock::time_point deadline) {
    constexpr double SPIN_SHARE = 0.05;
    auto wait = std::chrono::duration<double>(deadline - Clock::now());
    if (wait.count() <= 0.0) return;
    double spin = std::max(wait.count() * SPIN_SHARE, engine::platform::SleepSlackSeconds());
    if (wait.count() > spin) std::this_thread::sleep_for(std::chrono::duration<double>(wait.count() - spin));
    while (Clock::now() < deadline) {
    }
}

void EndFrameTiming() {
    if constexpr (engine::script_mode::Built()) {
        if (engine::script_mode::Active()) return;  // scripted frames take no time
    }
    if (targetFrameSeconds > 0.0)
        WaitUntil(frameStart + std::chrono::duration_cast<Clock::duration>(
                                   std::chrono::duration<double>(targetFrameSeconds)));
    auto now = Clock::now();
    frameSeconds = std::chrono::duration<float>(now - frameStart).count();
    frameStart = now;
    RememberFrameTime(frameSeconds);
}

void UpdateRenderSize(int width, int height) {
    renderWidth = width;
    renderHeight = height;
    engine::gfx::SetFramebufferSize(width, height);
}

// The render size follows the screen size at the window's pixel ratio.
void ResizeScreen(int width, int height) {
    int newRenderWidth = screenWidth > 0 ? width * renderWidth / screenWidth : width;
    int newRenderHeight = screenHeight > 0 ? height * renderHeight / screenHeight : height;
    screenWidth = width;
    screenHeight = height;
    UpdateRenderSize(newRenderWidth, newRenderHeight);
}

void PollInput() {
    namespace input = engine::input;
    namespace platform = engine::platform;
    input::BeginPoll();
    events.clear();
    if (windowReady) platform::PollEvents(events);
    bool scripted = false;
    if constexpr (engine::script_mode::Built()) {
        scripted = engine::script_mode::Active();
        if (scripted) {
            engine::script_mode::PollInput given = engine::script_mode::HandOff();
            input::ApplyScripted(given.keys, given.buttons);
            Vector2 pointer = given.moveTo ? given.to : input::PointerPosition();
            input::MovePointerTo({pointer.x + given.by.x, pointer.y + given.by.y});
            if (given.close) closeRequested = true;
        }
    }
    if (!scripted && windowReady) {
        input::ApplyEvents(events);
        double x, y;
        platform::CursorPosition(&x, &y);
        input::MovePointerTo({static_cast<float>(x), static_cast<float>(y)});
        if (platform::CloseRequested()) closeRequested = true;
    }
    int width, height;
    if (windowReady && platform::TakeFramebufferResize(&width, &height) &&
        (width != renderWidth || height != renderHeight))
        UpdateRenderSize(width, height);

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
    engine::platform::WindowOptions options;
    options.resizable = configFlags & FLAG_WINDOW_RESIZABLE;
    options.hidden = configFlags & FLAG_WINDOW_HIDDEN;
    options.msaa4x = configFlags & FLAG_MSAA_4X_HINT;
    options.vsync = configFlags & FLAG_VSYNC_HINT;
    if (!engine::platform::OpenWindow(width, height, title != nullptr ? title : "", options)) {
        TraceLog(LOG_WARNING, "WINDOW: Failed to open the window");
        return;
    }
    windowReady = true;
    closeRequested = false;
    fullscreen = false;
    screenWidth = width;
    screenHeight = height;
    engine::platform::FramebufferSize(&renderWidth, &renderHeight);
    engine::input::Reset();
    clockStart = frameStart = Clock::now();
    frameSeconds = 0.0f;
    recentCount = recentNext = 0;
    engine::gfx::Init(renderWidth, renderHeight);
    TraceLog(LOG_INFO, "WINDOW: Opened %d x %d (render size %d x %d)", width, height, renderWidth,
             renderHeight);
    if (configFlags & FLAG_FULLSCREEN_MODE) ToggleFullscreen();
}

void CloseWindow(void) {
    Record("CloseWindow");
    if (windowReady) {
        engine::gfx::Shutdown();
        engine::platform::CloseWindow();
        windowReady = false;
        fullscreen = false;
        TraceLog(LOG_INFO, "WINDOW: Closed");
    }
    if constexpr (engine::script_mode::Built()) {
        if (engine::script_mode::Active()) engine::script_mode::WindowClosed();
    }
}

bool WindowShouldClose(void) {
    return !windowReady || closeRequested;
}
bool IsWindowReady(void) {
    return windowReady;
}

void SetExitKey(int key) {
    Record("SetExitKey", {static_cast<float>(key)});
    exitKey = key;
}

void SetTargetFPS(int fps) {
    Record("SetTargetFPS", {static_cast<float>(fps)});
    targetFrameSeconds = fps > 0 ? 1.0 / fps : 0.0;
}

float GetFrameTime(void) {
    if constexpr (engine::script_mode::Built()) {
        if (engine::script_mode::Active() || !windowReady) return engine::script_mode::FrameTime();
    }
    return frameSeconds;
}

double GetTime(void) {
    if constexpr (engine::script_mode::Built()) {
        if (engine::script_mode::Active()) return engine::script_mode::Time();
    }
    return std::chrono::duration<double>(Clock::now() - clockStart).count();
}

int GetFPS(void) {
    float seconds = 0.0f;
    bool scripted = false;
    if constexpr (engine::script_mode::Built()) scripted = engine::script_mode::Active();
    if (scripted || !windowReady) {
        seconds = GetFrameTime();
    } else if (recentCount > 0) {
        for (int i = 0; i < recentCount; ++i) seconds += recentFrames[i];
        seconds /= recentCount;
    }
    return seconds > 0.0f ? static_cast<int>(std::lround(1.0f / seconds)) : 0;
}

void BeginDrawing(void) {
    Record("BeginDrawing");
    if (windowReady) engine::gfx::BeginFrame();
}

void EndDrawing(void) {
    Record("EndDrawing");
    if (windowReady) {
        engine::gfx::EndFrame();
        if (screenshotRequested) {
            screenshotRequested = false;
            engine::screenshot::SaveNumbered();
        }
        engine::platform::SwapBuffers();
    }
    EndFrameTiming();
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
    Record("SetWindowSize", {static_cast<float>(width), static_cast<float>(height)});
    if (!windowReady) return;
    if (width < 1 || height < 1) {
        TraceLog(LOG_WARNING, "WINDOW: Invalid size %d x %d", width, height);
        return;
    }
    engine::platform::SetWindowSize(width, height);
    ResizeScreen(width, height);
}

void SetWindowPosition(int x, int y) {
    Record("SetWindowPosition", {static_cast<float>(x), static_cast<float>(y)});
    if (windowReady) engine::platform::SetWindowPosition(x, y);
}

Vector2 GetWindowPosition(void) {
    int x = 0, y = 0;
    if (windowReady) engine::platform::WindowPosition(&x, &y);
    return {static_cast<float>(x), static_cast<float>(y)};
}

bool IsWindowFullscreen(void) {
    return fullscreen;
}

void ToggleFullscreen(void) {
    Record("ToggleFullscreen");
    if (!windowReady) return;
    if (!fullscreen) {
        engine::platform::WindowPosition(&windowedX, &windowedY);
        windowedWidth = screenWidth;
        windowedHeight = screenHeight;
        // The window's size becomes the video mode; callers size it to the monitor first.
        engine::platform::EnterFullscreen(engine::platform::CurrentMonitor(), screenWidth, screenHeight);
        fullscreen = true;
    } else {
        engine::platform::LeaveFullscreen(windowedX, windowedY, windowedWidth, windowedHeight);
        fullscreen = false;
        ResizeScreen(windowedWidth, windowedHeight);
    }
}

int GetMonitorCount(void) {
    return engine::platform::MonitorCount();
}
int GetCurrentMonitor(void) {
    return engine::platform::CurrentMonitor();
}

int GetMonitorWidth(int monitor) {
    int width = 0, height = 0;
    if (!engine::platform::MonitorSize(monitor, &width, &height))
        TraceLog(LOG_WARNING, "WINDOW: No monitor %d", monitor);
    return width;
}

int GetMonitorHeight(int monitor) {
    int width = 0, height = 0;
    if (!engine::platform::MonitorSize(monitor, &width, &height))
        TraceLog(LOG_WARNING, "WINDOW: No monitor %d", monitor);
    return height;
}

void TakeScreenshot(const char* fileName) {
    ENGINE_TRACE_TEXT("TakeScreenshot", fileName);
    engine::screenshot::Save(fileName);
}

}  // extern "C"
