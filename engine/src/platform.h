// The desktop platform under the engine, in three parts that a build picks
// separately:
// - the window: one window with an OpenGL 3.3 core context, its size,
//   position, monitors and fullscreen (platform_glfw.cpp, or
//   win32/platform_win32.cpp);
// - input: the window's key, button, pointer and close events
//   (platform_glfw_input.cpp, or the Win32 file);
// - the frame clock: pacing, frame time, elapsed time and frame rate
//   (frame_clock.cpp on either system).
// The scripted test backend (platform_scripted.cpp) keeps the real window and
// replaces input and the clock with the running scenario's.
#ifndef ENGINE_PLATFORM_H
#define ENGINE_PLATFORM_H

#include <vector>

namespace engine::platform {

// ---------------------------------------------------------------- window

struct WindowOptions {
    bool resizable = false;
    bool hidden = false;
    bool msaa4x = false;
    bool vsync = false;
};

// Opens the window with its context current. False (and a logged warning)
// when the platform or the window can't be set up.
bool OpenWindow(int width, int height, const char* title, const WindowOptions& options);
void CloseWindow();
void SwapBuffers();
// How much later than asked a sleep of this thread may wake on an idle
// machine: the frame wait spins at least this long before its deadline.
double SleepSlackSeconds();
// True once after the framebuffer changed size; its new size in pixels.
bool TakeFramebufferResize(int* width, int* height);

void SetWindowSize(int width, int height);
void FramebufferSize(int* width, int* height);
void SetWindowPosition(int x, int y);
void WindowPosition(int* x, int* y);

int MonitorCount();
// The monitor the window is fullscreen on, else the one holding the window's
// centre, else the primary monitor (0).
int CurrentMonitor();
// The monitor's current video mode; false when there is no such monitor.
bool MonitorSize(int monitor, int* width, int* height);

void EnterFullscreen(int monitor, int width, int height);
void LeaveFullscreen(int x, int y, int width, int height);

// ---------------------------------------------------------------- input

struct InputEvent {
    enum class Kind : unsigned char { Key, Button };
    Kind kind;
    int code;  // raylib key code or mouse button
    bool down;
};

// Processes pending window events; appends key and button changes in order.
void PollEvents(std::vector<InputEvent>& events);
// The window's close button was used (sticky until the window closes).
bool CloseRequested();

// The pointer in window coordinates; false when there is none to read.
bool CursorPosition(double* x, double* y);
void SetCursorPosition(double x, double y);
enum class CursorMode { Normal, Hidden, Disabled };
void SetCursorMode(CursorMode mode);

// ---------------------------------------------------------------- frame clock

// The window opened: frames are timed from now.
void StartFrameClock();
// The end of a frame, after it was presented: returns once at least
// `minimumSeconds` (0: no minimum) have passed since the previous frame ended.
void EndFrame(double minimumSeconds);
// The window closed: no more frames.
void StopFrameClock();
// How long the previous frame lasted (GetFrameTime).
float FrameSeconds();
// Seconds since the window opened (GetTime).
double Seconds();
// Frames per second, averaged over the last frames (GetFPS).
int FramesPerSecond();

}  // namespace engine::platform

#endif  // ENGINE_PLATFORM_H
