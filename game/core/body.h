// The player's body: movement from input, gravity and jumping, and the
// collision pass against the level's boxes, run once per motion sub-step.
#ifndef QUORLEN_CORE_BODY_H
#define QUORLEN_CORE_BODY_H

#include <cstdint>

#include "raylib.h"

struct Body {
    Vector3 position;  // the feet
    Vector3 velocity;
    Vector3 direction;  // the smoothed horizontal wish
    bool grounded;
};

extern Body player;

// No sub-step of the motion moves the body further than this: a quarter of the
// player box's narrowest side. A box of any thickness is then entered by less
// than half of the overlap it offers along that axis, so the push-out always
// leaves through the face the body came in by, and nothing is crossed unseen.
constexpr float MAX_SUBSTEP_DISTANCE = 0.4f;
// Enough for 2048 units/s at the longest step, over twice what the web's pull
// over its 500-unit reach and a crouched fall build together; past that the
// sub-steps grow longer, and still resolve correctly up to twice that speed.
constexpr int MAX_SUBSTEPS = 256;

// One frame of movement: side and forward are -1, 0 or 1. Velocity, damping
// and acceleration are updated once; the motion and the collision pass run in
// as many equal sub-steps as MAX_SUBSTEP_DISTANCE needs (one at walking speeds).
void UpdateBody(Body* body, float yaw, std::int8_t side, std::int8_t forward, bool jumpPressed,
                bool crouchHeld);

// How many collision sub-steps a frame of dt seconds at this velocity takes.
int SubstepCount(Vector3 velocity, float dt);

// One pass over levelBlocks in list order, pushing the body out of each box it
// overlaps and checking hard impacts.
void ResolveCollisions(Body* body);

#endif  // QUORLEN_CORE_BODY_H
