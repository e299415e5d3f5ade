// Escape is the exit key until the game switches it off.
#include "engine_script.h"
#include "scripted_game.h"

SCENARIO("escape closes the window by default") {
    game.Step();
    game.Press(KEY_ESCAPE);
    script::Frame shutDown = game.Step();
    CHECK(game.Ended());
    CHECK(!shutDown.presented);
    CHECK(shutDown.Has("CloseWindow"));
    CHECK(!shutDown.Has("EndDrawing"));
    CHECK(seen.size() == 1);
}
