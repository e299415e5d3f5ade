// A small game for the scripted-mode scenarios: it records what each of its
// loop iterations saw and reacts to a few keys (N: no exit key, D/E: disable
// or enable the cursor, P: one iteration that presents nothing).
#ifndef ENGINE_CORE_SCRIPTED_GAME_H
#define ENGINE_CORE_SCRIPTED_GAME_H

#include <vector>

#include "raylib.h"

struct IterationSeen {
    bool presented;
    bool spacePressed, spaceDown, spaceReleased, spaceUp;
    bool leftPressed, leftDown, leftReleased;
    bool pPressed;
    Vector2 mouse, delta;            // at the start of the iteration
    Vector2 mouseAfter, deltaAfter;  // after the cursor calls of the iteration
    bool cursorHidden;
    float frameTime;
    double time;
};

// One entry per loop iteration; read by the scenario while the game waits.
extern std::vector<IterationSeen> seen;

#endif  // ENGINE_CORE_SCRIPTED_GAME_H
