// The first-person camera: mouse look, eye height, head bob and lean.
#ifndef QUORLEN_CORE_CAMERA_H
#define QUORLEN_CORE_CAMERA_H

#include <cstdint>

#include "raylib.h"

extern Vector2 sensitivity;
extern Vector2 lookRotation;  // x yaw, y pitch, in radians
extern float headLerp;        // eye height
extern float headTimer;
extern float walkLerp;
extern Vector2 lean;

// Start-up placement: clears the camera, 70 degrees perspective, eye above the
// player, then one UpdateCameraFPS.
void PlaceCameraAtStartup(Camera3D* camera);

// Mouse look: the pointer's motion in pixels turns lookRotation; the pitch
// limit is applied later by UpdateCameraFPS.
void TurnView(Vector2 mouseDelta);

// Blends the eye height toward standing or crouching and puts the camera at
// the player's eye (without bob).
void UpdateEyeHeight(Camera3D* camera, bool crouchHeld, float dt);

// Blends the head bob and the lean from the movement keys and grounded.
void UpdateHeadBobAndLean(std::int8_t side, std::int8_t forward, float dt);

// Places the camera at the player's eye and aims it from lookRotation, bob and lean.
void UpdateCameraFPS(Camera3D* camera);

#endif  // QUORLEN_CORE_CAMERA_H
