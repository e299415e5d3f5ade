// A small game for the scripted-mode scenarios: it records what each of its
// loop iterations saw and reacts to a few keys (N: no exit key, D/E: disable
// or enable the cursor, P: one iteration that presents nothing, W: window
// size and position, S: save a text file, F12 is the engine's own).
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
    int screenWidth, screenHeight;  // after the window calls of the iteration
    float frameTime;
    double time;
};

// One entry per loop iteration; read by the scenario while the game waits.
extern std::vector<IterationSeen> seen;

// Where S saves: in the scratch folder the game works in.
constexpr const char* SCRIPTED_GAME_FILE = "engine_core_scripted_game.txt";

#endif  // ENGINE_CORE_SCRIPTED_GAME_H
