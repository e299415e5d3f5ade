// The desktop platform under the engine: one window with an OpenGL 3.3 core
// context, its input events, the cursor and the monitors. GLFW today; only
// platform_*.cpp may talk to the windowing system.
#ifndef ENGINE_PLATFORM_H
#define ENGINE_PLATFORM_H

#include <vector>

namespace engine::platform {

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
// True once after the framebuffer changed size; its new size in pixels.
bool TakeFramebufferResize(int* width, int* height);

void CursorPosition(double* x, double* y);
void SetCursorPosition(double x, double y);
enum class CursorMode { Normal, Hidden, Disabled };
void SetCursorMode(CursorMode mode);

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

}  // namespace engine::platform

#endif  // ENGINE_PLATFORM_H
