// A scenario that returns while the game runs closes it as the close button would.
#include "engine_script.h"

SCENARIO("returning early closes the game") {
    game.Step();
    script::Frame frame = game.Step();
    CHECK(frame.index == 1);
    CHECK(!game.Ended());
}
