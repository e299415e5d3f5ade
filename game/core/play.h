// The playing state's per-frame update and the resets at a map start.
#ifndef QUORLEN_CORE_PLAY_H
#define QUORLEN_CORE_PLAY_H

#include <cstdint>

#include "core/web.h"
#include "raylib.h"

// What a living player's playing frame reads from the keyboard and mouse.
struct PlayInput {
    Vector2 mouseDelta;
    std::int8_t side;     // D minus A
    std::int8_t forward;  // W minus S
    bool crouch;          // Left Control held
    bool jump;            // Space pressed in this frame
    WebButton web;
};

// Reads this poll's play input from raylib.
PlayInput ReadPlayInput(void);

// Puts the player, view, health, timers and web back to a fresh map start.
void ResetPlayForMapStart(void);

// ReadPlayInput without the mouse motion: for the first playing frame after a
// map start, whose mouse delta is the map start's own move of the pointer to
// the window's centre, made after the frame's poll, not the player's motion.
PlayInput ReadPlayInputWithoutLook(void);

// The playing frame after the Escape test and before the shadow pass: input,
// death and respawn, the web hook, movement, fall damage and the camera. The
// first playing frame after a map start turns no view.
void UpdatePlayingFrame(Camera3D* camera, float dt, bool firstFrameOfMap);

// The playing frame with the input reader given; it is called only in the
// frames that read input.
void StepPlayingFrame(Camera3D* camera, float dt, PlayInput (*readInput)(void));

#endif  // QUORLEN_CORE_PLAY_H
