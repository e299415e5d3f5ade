// A close request on the pause screen, or on the pause settings page
// (CLOSE_ON_SETTINGS_PAGE), ends the run through the same shut-down, settings saved.
#include "scenario_support.h"

using namespace support;

const FixedFrameTime fixedFrameTime(0.125f);

SCENARIO("close request on a pause screen") {
    StepToMenu(game);
    StartFirstMap(game);
    game.Press(KEY_ESCAPE);
    script::Frame shown = game.Step();  // the pause screen
    game.Release(KEY_ESCAPE);
    CHECK(!shown.WithText("DrawTextEx", "PAUSED").empty());
    if (CLOSE_ON_SETTINGS_PAGE) {
        ClickOneFrame(game, 640, 342);  // SETTINGS
        shown = game.Step();
        CHECK(!shown.WithText("DrawTextEx", "SETTINGS").empty() && !shown.Has("BeginMode3D"));
    }

    game.RequestClose();
    script::Frame shutdown = game.Step();
    CHECK(game.Ended());
    CHECK(!shutdown.presented);
    CHECK(!shutdown.Has("BeginDrawing"));
    CHECK(IndexOf(shutdown, "SaveFileText", "settings.json") == IndexOf(shutdown, "SaveFileText"));
    CHECK(IndexOf(shutdown, "SaveFileText") >= 0);
    CHECK(IndexOf(shutdown, "UnloadMusicStream", "pause.wav") > IndexOf(shutdown, "SaveFileText"));
    CHECK(IndexOf(shutdown, "CloseWindow") > IndexOf(shutdown, "CloseAudioDevice"));
    CHECK(!HasOn(shutdown, "UnloadMusicStream", "music.wav"));
}
