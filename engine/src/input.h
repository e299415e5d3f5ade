// Input state between polls: what the window and frame code feeds in at each
// poll, and what the cursor calls change at once.
#ifndef ENGINE_INPUT_H
#define ENGINE_INPUT_H

#include <vector>

#include "platform.h"
#include "raylib.h"

namespace engine::input {

constexpr int KEY_COUNT = 512;  // raylib key codes are GLFW's, all below 512
constexpr int BUTTON_COUNT = 8;

// Forget all state (a new window).
void Reset();

// Start of a poll: what is current becomes what the previous poll saw.
void BeginPoll();
// Window events of this poll, in order. A key or button changes at most once
// per poll, so a tap shorter than a frame is still Pressed in one frame and
// Released in the next; later events of that key wait for the next poll.
void ApplyEvents(const std::vector<platform::InputEvent>& events);
// Where the pointer is now: where this poll found it, or where the program has
// put it since. The mouse delta runs to it from where it stood before this poll.
void MovePointerTo(Vector2 position);
Vector2 PointerPosition();

}  // namespace engine::input

#endif  // ENGINE_INPUT_H
