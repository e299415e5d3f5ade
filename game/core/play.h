// The playing state's per-frame update and the resets at a map start.
#ifndef QUORLEN_CORE_PLAY_H
#define QUORLEN_CORE_PLAY_H

#include "raylib.h"

// Puts the player, view, health, timers and web back to a fresh map start.
void ResetPlayForMapStart(void);

// The playing frame after the Escape test and before the shadow pass: input,
// death and respawn, the web hook, movement, fall damage and the camera.
void UpdatePlayingFrame(Camera3D* camera, float dt);

#endif  // QUORLEN_CORE_PLAY_H
