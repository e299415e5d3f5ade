// Scripted mode's two halves: what the scripted platform backend
// (platform_scripted.cpp) asks of the scenario runner (script.cpp).
#ifndef ENGINE_SCRIPT_MODE_H
#define ENGINE_SCRIPT_MODE_H

#include "input.h"
#include "raylib.h"

namespace engine::script_mode {

// True when the executable registered a scenario: input and the frame clock
// are then the scenario's and every engine call is recorded.
bool Active();

// The fixed frame time of the current frame (also used when no window is open).
float FrameTime();
// Seconds of scripted time: the sum of the frame times of the presented frames.
double Time();

// The input the scenario set for one poll.
struct PollInput {
    bool keys[input::KEY_COUNT] = {};
    bool buttons[input::BUTTON_COUNT] = {};
    bool moveTo = false;  // `to` is an absolute pointer position
    Vector2 to{0, 0};
    Vector2 by{0, 0};  // relative motion added after `to`
    bool close = false;
};

// Main thread, at the end of every presented frame: hands the frame recorded
// since the last hand-off to the scenario, blocks until the scenario steps
// again and returns the input for the poll that follows.
PollInput HandOff();

// Main thread, in CloseWindow: hands the shut-down calls to the scenario and
// waits until the scenario has finished.
void WindowClosed();

}  // namespace engine::script_mode

#endif  // ENGINE_SCRIPT_MODE_H
