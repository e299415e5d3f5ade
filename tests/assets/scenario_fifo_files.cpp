// The real game with named pipes (FIFOs) where its font and settings file
// should be: both are skipped with a log line, the menu shows in the default
// font and default settings, and the run ends normally, never blocking on
// either pipe (a blocked open would hang here until the test times out).
#include <sys/stat.h>

#include <cstdio>

#include "scenario_support.h"

using namespace support;

namespace {

const FixedFrameTime fixedFrameTime(1.0f / 60.0f);
const char* const PIPES[] = {"Font1.ttf", "settings.json"};

// In place before the game's main opens anything (the run folder is the working directory).
struct PipesInPlace {
    PipesInPlace() {
        for (const char* name : PIPES) {
            std::remove(name);
            if (mkfifo(name, 0644) != 0) std::perror(name);
        }
    }
} pipesInPlace;

bool IsPipe(const char* name) {
    struct stat status {};
    return lstat(name, &status) == 0 && S_ISFIFO(status.st_mode);
}

}  // namespace

SCENARIO("FIFOs in place of the font and the settings file") {
    for (const char* name : PIPES) CHECK(IsPipe(name));
    script::Frame menu = StepToMenu(game);
    CHECK(Shows(menu, "PLAY"));
    game.RequestClose();
    script::Frame shutdown = game.Step();
    CHECK(game.Ended());
    CHECK(IndexOf(shutdown, "SaveFileText", "settings.json") >= 0);
    for (const char* name : PIPES) CHECK(IsPipe(name));
}
