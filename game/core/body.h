// The player's body: movement from input, gravity and jumping, and the one
// collision pass against the level's boxes.
#ifndef QUORLEN_CORE_BODY_H
#define QUORLEN_CORE_BODY_H

#include "raylib.h"

struct Body {
    Vector3 position;  // the feet
    Vector3 velocity;
    Vector3 direction;  // the smoothed horizontal wish
    bool grounded;
};

extern Body player;

// One frame of movement: side and forward are -1, 0 or 1.
void UpdateBody(Body* body, float yaw, char side, char forward, bool jumpPressed, bool crouchHeld);

// One pass over levelBlocks in list order, pushing the body out of each box it
// overlaps and checking hard impacts.
void ResolveCollisions(Body* body);

#endif  // QUORLEN_CORE_BODY_H
