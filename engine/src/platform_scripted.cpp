// The scripted platform backend, which tests link in place of the live input
// and frame clock: the real GLFW window draws, while input, the close button
// and the frame clock are the running scenario's (engine_script.h). Without a
// scenario it is a null backend: no input, a fixed frame time, no waiting.
#include <cmath>

#include "input.h"
#include "platform.h"
#include "platform_glfw.h"
#include "script_mode.h"

namespace engine::platform {
namespace {

// What the scenario set for the poll that follows the frame just ended.
script_mode::PollInput given;
bool keyHeld[input::KEY_COUNT];
bool buttonHeld[input::BUTTON_COUNT];
double pointerX = 0.0, pointerY = 0.0;
bool closeRequested = false;

// One event for every key that is down or has just come up: the input state
// follows the scenario's even after it was reset for a new window.
void AddChanges(InputEvent::Kind kind, const bool* now, bool* held, int count,
                std::vector<InputEvent>& events) {
    for (int code = 0; code < count; ++code) {
        if (now[code] || held[code]) events.push_back({kind, code, now[code]});
        held[code] = now[code];
    }
}

}  // namespace

// The window's own events are left unheard: tests run on a shared display.
void glfw::AttachInput(GLFWwindow*) {
    closeRequested = false;
    pointerX = pointerY = 0.0;
}

void PollEvents(std::vector<InputEvent>& events) {
    if (glfw::Window() != nullptr) glfwPollEvents();
    if (!script_mode::Active()) return;
    AddChanges(InputEvent::Kind::Key, given.keys, keyHeld, input::KEY_COUNT, events);
    AddChanges(InputEvent::Kind::Button, given.buttons, buttonHeld, input::BUTTON_COUNT, events);
    if (given.moveTo) {
        pointerX = given.to.x;
        pointerY = given.to.y;
    }
    pointerX += given.by.x;
    pointerY += given.by.y;
    if (given.close) closeRequested = true;
    given.moveTo = given.close = false;
    given.by = {0, 0};
}

bool CloseRequested() {
    return closeRequested;
}

bool CursorPosition(double* x, double* y) {
    if (!script_mode::Active()) return false;
    *x = pointerX;
    *y = pointerY;
    return true;
}

// The program's own moves of the pointer (cursor calls, SetMousePosition).
void SetCursorPosition(double x, double y) {
    pointerX = x;
    pointerY = y;
}

// The real cursor stays as it is: a test must not grab the display's pointer.
void SetCursorMode(CursorMode) {}

void StartFrameClock() {}

// The frame ends when the scenario has looked at it and stepped again.
void EndFrame(double) {
    if (script_mode::Active()) given = script_mode::HandOff();
}

void StopFrameClock() {
    if (script_mode::Active()) script_mode::WindowClosed();
}

float FrameSeconds() {
    return script_mode::FrameTime();
}

double Seconds() {
    return script_mode::Time();
}

// Scripted frames all last exactly their frame time: no averaging needed.
int FramesPerSecond() {
    float seconds = FrameSeconds();
    return seconds > 0.0f ? static_cast<int>(std::lround(1.0f / seconds)) : 0;
}

}  // namespace engine::platform
