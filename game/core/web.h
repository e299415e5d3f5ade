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

// Cooldown, firing, releasing and pulling for one playing frame.
void HandleWebHook(Camera3D* camera);

// The rope and the ball at the anchor; the caller tests web.active.
void DrawWebRope(const Camera3D& camera);

#endif  // QUORLEN_CORE_WEB_H
