// The engine's side of scripted mode (engine_script.h): what the window, frame
// and input code ask of the running scenario.
#ifndef ENGINE_SCRIPT_MODE_H
#define ENGINE_SCRIPT_MODE_H

#include "input.h"
#include "raylib.h"
#include "trace.h"

namespace engine::script_mode {

// Scripted mode exists in the engine_scripted variant only (the same switch as
// the call trace's); the shipped engine's branches into it sit under
// `if constexpr (Built())` and compile to nothing.
using ::engine::trace::Built;

// True when the executable registered a scenario: input, frame time and the
// cursor are then scripted and every engine call is recorded.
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

// Main thread, at every poll: hands the frame recorded since the last poll to
// the scenario, blocks until the scenario steps again and returns the input
// for this poll.
PollInput HandOff();

// Main thread, in CloseWindow: hands the shut-down calls to the scenario and
// waits until the scenario has finished.
void WindowClosed();

}  // namespace engine::script_mode

#endif  // ENGINE_SCRIPT_MODE_H
