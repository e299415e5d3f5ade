// A close request on the pause screen and on the pause settings page ends the
// run through the same shut-down, settings saved.
#include "scenario_support.h"

using namespace support;

namespace {
struct FixedFrameTime {
    FixedFrameTime() { script::SetFrameTime(0.125f); }
} fixedFrameTime;
}  // namespace

SCENARIO("close request on the pause settings page") {
    StepToMenu(game);
    StartFirstMap(game);
    game.Press(KEY_ESCAPE);
    game.Step();  // the pause screen
    game.Release(KEY_ESCAPE);
    Click(game, 640, 342);  // SETTINGS
    game.Step();
    game.ReleaseButton(MOUSE_BUTTON_LEFT);
    script::Frame page = game.Step();
    CHECK(!page.WithText("DrawTextEx", "SETTINGS").empty() && !page.Has("BeginMode3D"));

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
