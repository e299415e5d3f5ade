// The real game from start-up through the splash to the menu; Escape on the
// splash does nothing; Escape on the menu beats a map click of the same frame
// and shut-down runs in its order. Default settings: 1920 x 1080.
#include <cmath>

#include "scenario_support.h"

using namespace support;

// A binary fraction keeps the splash timer exact; frames as short as a
// selectable frame rate gives are played as they come.
const FixedFrameTime fixedFrameTime(0.03125f);

SCENARIO("splash, menu, Escape over a click, shut-down") {
    // t = n / 32 after frame n - 1: the logo until t < 2.4 (frames 0 to 75),
    // then one white frame (t = 2.40625, frame 76), then the menu (frame 77).
    struct {
        int frame, alpha;
    } const expectedAlpha[] = {{0, 19},   {6, 139},  {11, 239}, {12, 255},
                               {56, 255}, {57, 249}, {66, 130}, {75, 10}};
    script::Frame first = game.Step();
    CHECK(first.frameTime == 0.03125f);
    CHECK(CallsAre(first, {"InitWindow", "SetTargetFPS", "SetExitKey", "SetWindowSize"},
                   {"InitWindow Quorlen", "SetTargetFPS", "SetExitKey", "SetWindowSize", "SetTargetFPS"}));
    CHECK(HasOn(first, "PlayMusicStream", "music.wav"));
    CHECK(!first.Has("EnableCursor") && !first.Has("DisableCursor"));

    script::Frame f = first;
    for (int n = 0; n < 76; n++) {
        if (n > 0) {
            if (n == 5) game.Press(KEY_ESCAPE);  // nothing skips the splash
            if (n == 6) game.Release(KEY_ESCAPE);
            if (n == 7) Click(game, 960, 540);
            if (n == 8) game.ReleaseButton(MOUSE_BUTTON_LEFT);
            f = game.Step();
        }
        CHECK(!game.Ended());
        const script::Call* clear = f.First("ClearBackground");
        CHECK(clear != nullptr && Same(clear->color, Color{255, 255, 255, 255}));
        const script::Call* logo = f.First("DrawTexturePro");
        CHECK(logo != nullptr);
        if (logo != nullptr) {
            for (const auto& expected : expectedAlpha)
                if (expected.frame == n) CHECK(logo->color.a == expected.alpha);
            int w = int(logo->args[1] / 5.0f), h = int(logo->args[2] / 5.0f);
            CHECK(logo->args[7] == float(960 - w / 2));
            CHECK(logo->args[8] == float(540 - h / 2));
        }
        CHECK(!IsMainMenuFrame(f));
    }
    f = game.Step();  // frame 76: t = 2.40625, white alone
    CHECK(f.Count("ClearBackground") == 1 && !f.Has("DrawTexturePro") && !IsMainMenuFrame(f));
    f = game.Step();
    CHECK(IsMainMenuFrame(f));
    CHECK(!f.Has("EnableCursor"));  // the cursor was never hidden
    CHECK(HasOn(f, "UpdateMusicStream", "music.wav"));

    // PLAY at 1920 x 1080: row x0 = 610, y = 990.
    ClickOneFrame(game, 720, 1015);
    f = game.StepUntil(IsMapScreenFrame, 10);
    CHECK(IsMapScreenFrame(f));

    // A map clicked, and Escape polled at the end of the menu frame that reports it.
    ClickOneFrame(game, 960, 135);
    game.Press(KEY_ESCAPE);
    script::Frame shutdown = game.Step();
    CHECK(game.Ended());
    CHECK(!shutdown.presented);
    CHECK(!shutdown.Has("DisableCursor") && !shutdown.Has("LoadModel") && !shutdown.Has("UnloadModel"));
    CHECK(!HasOn(shutdown, "PlayMusicStream", "city.wav"));
    // The calls that the trace records, in shut-down order (textures, font and
    // shaders are released between the settings write and the sounds, unrecorded).
    CHECK(CallsAre(
        shutdown,
        {"SaveFileText", "UnloadSound", "UnloadMusicStream", "StopMusicStream", "CloseAudioDevice",
         "CloseWindow"},
        {"SaveFileText settings.json", "UnloadSound die.wav", "UnloadMusicStream pause.wav",
         "UnloadMusicStream city.wav", "UnloadSound grap.wav", "UnloadSound damage.wav",
         "StopMusicStream music.wav", "UnloadMusicStream music.wav", "CloseAudioDevice", "CloseWindow"}));
}
