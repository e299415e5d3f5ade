// The web hook: fire at the level, get pulled towards the anchor, release.
#ifndef QUORLEN_CORE_WEB_H
#define QUORLEN_CORE_WEB_H

#include "raylib.h"

struct WebState {
    bool active;
    Vector3 anchor;
};

extern WebState web;
extern float grapCooldown;
extern Sound grapSound;
extern bool grapSoundLoaded;

// The right mouse button in one frame.
struct WebButton {
    bool pressed;
    bool released;
    bool down;
};

// The right mouse button as the last poll saw it.
WebButton ReadWebButton(void);

// Cooldown, firing, releasing and pulling for one playing frame, reading the
// right mouse button and the game's time step.
void HandleWebHook(Camera3D* camera);

// HandleWebHook with the button and the frame time given.
void StepWebHook(const Camera3D& camera, WebButton button, float dt);

// The rope's near end: 0.6 ahead, 0.4 right and 0.3 below the eye, in the
// camera's own axes.
Vector3 WebRopeStart(const Camera3D& camera);

// The rope and the ball at the anchor; the caller tests web.active.
void DrawWebRope(const Camera3D& camera);

#endif  // QUORLEN_CORE_WEB_H
