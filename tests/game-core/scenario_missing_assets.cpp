// The real game built with an asset folder that holds the maps alone: no
// picture and no sound file. The splash is white without a logo, no music call
// is made on the core's missing tunes (only the front-end music, which has no
// load flag, is stopped and released at the map start), death shows the text
// in place of the picture, and shut-down releases none of the missing sounds.
#include <filesystem>

#include "core/body.h"
#include "core/health.h"
#include "core/level.h"
#include "scenario_support.h"

using namespace support;

namespace {

// A binary fraction keeps the splash and death timers exact.
const FixedFrameTime fixedFrameTime(0.03125f);

const std::vector<std::string> AUDIO_CALLS = {"PlayMusicStream", "PauseMusicStream",  "ResumeMusicStream",
                                              "StopMusicStream", "UpdateMusicStream", "UnloadMusicStream",
                                              "PlaySound",       "UnloadSound"};

std::vector<std::string> AudioCalls(const script::Frame& f) {
    return Only(f, AUDIO_CALLS);
}

bool ShowsPauseScreen(const script::Frame& f) {
    return Shows(f, "PAUSED");
}

}  // namespace

SCENARIO("no pictures and no sounds") {
    // Start-up tries every picture and sound of the core, none of which exists.
    script::Frame f = game.Step();
    int soundsTried = 0;
    for (const script::Call& c : f.calls) {
        if (c.name != "LoadSound" && c.name != "LoadMusicStream") continue;
        soundsTried++;
        CHECK(!std::filesystem::exists(c.text));
    }
    CHECK(soundsTried == 6);
    CHECK(!std::filesystem::exists(QUORLEN_ASSET_ROOT "/Gui") &&
          !std::filesystem::exists(QUORLEN_ASSET_ROOT "/Sound"));
    CHECK(std::filesystem::exists(QUORLEN_ASSET_ROOT "/Models/maps"));

    // The splash: white, no logo, for its 2.4 seconds (frames 0 to 76, t = n / 32 after frame n - 1).
    int splashFrames = 0;
    while (!IsMainMenuFrame(f) && splashFrames < 100) {
        const script::Call* clear = f.First("ClearBackground");
        CHECK(clear != nullptr && Same(clear->color, Color{255, 255, 255, 255}));
        CHECK(!f.Has("DrawTexturePro") && !f.Has("DrawTexture"));
        splashFrames++;
        f = game.Step();
    }
    CHECK(splashFrames == 77);
    CHECK(IsMainMenuFrame(f));

    // Map start: the level loads; of the tunes only the front-end music is touched.
    script::Frame start = StartFirstMap(game);
    CHECK(levelModelLoaded && !levelBlocks.empty());
    CHECK(start.Has("DisableCursor") && start.Has("BeginMode3D"));
    CHECK(CallsAre(start, AUDIO_CALLS, {"StopMusicStream music.wav", "UnloadMusicStream music.wav"}));
    f = game.Step();
    CHECK(f.Has("BeginMode3D") && AudioCalls(f).empty());

    // Death below -30: silent, and "YOU DIED" in red where the picture would be.
    player.position.y = -100.0f;
    f = game.Step();
    CHECK(isDead);
    CHECK(AudioCalls(f).empty());
    for (int frame = 0; frame < 48; frame++) f = game.Step();  // deathTimer 3 - 48 / 32 = 1.5
    CHECK(deathTimer == 1.5f);
    CHECK(Has(f, "DrawTextEx", {580, 350, 24, 2}, Color{230, 41, 55, 127}));
    CHECK(!f.WithText("DrawTextEx", "YOU DIED").empty());
    CHECK(!f.Has("DrawTexture"));

    // Escape: the pause screen, without pause music and without pausing the in-game music.
    game.Press(KEY_ESCAPE);
    f = game.Step();
    game.Release(KEY_ESCAPE);
    CHECK(ShowsPauseScreen(f));
    CHECK(AudioCalls(f).empty());
    f = game.Step();
    CHECK(ShowsPauseScreen(f) && AudioCalls(f).empty());

    // RESUME: play goes on, the death overlay still as text, silent.
    f = ClickOneFrame(game, 640, 282);
    CHECK(ShowsPauseScreen(f) && f.Has("DisableCursor"));
    CHECK(AudioCalls(f).empty());
    f = game.Step();
    CHECK(!ShowsPauseScreen(f) && !f.WithText("DrawTextEx", "YOU DIED").empty());
    CHECK(AudioCalls(f).empty());

    // LEAVE stops nothing, and a close request on the menu releases no sound.
    game.Press(KEY_ESCAPE);
    game.Step();
    game.Release(KEY_ESCAPE);
    f = ClickOneFrame(game, 640, 402);
    CHECK(ShowsPauseScreen(f) && f.Has("EnableCursor"));
    CHECK(AudioCalls(f).empty());
    f = game.Step();
    CHECK(IsMapScreenFrame(f));
    game.RequestClose();
    script::Frame shutdown = game.Step();
    CHECK(game.Ended());
    CHECK(CallsAre(shutdown, AUDIO_CALLS, {}));
    CHECK(CallsAre(shutdown, {"SaveFileText", "CloseAudioDevice", "CloseWindow"},
                   {"SaveFileText settings.json", "CloseAudioDevice", "CloseWindow"}));
}
