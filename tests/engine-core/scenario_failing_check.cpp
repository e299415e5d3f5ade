// A failed check makes the process exit with status 1.
#include "engine_script.h"

SCENARIO("a failed check fails the run") {
    game.Step();
    CHECK(true);
    CHECK(1 + 1 == 3);
    game.RequestClose();
    game.Step();
}
