// A close request polled at the end of the menu frame that reports a map
// choice: the map start still runs in full, then shut-down follows at once,
// with no playing frame in between.
#include "core/body.h"
#include "core/camera.h"
#include "core/health.h"
#include "core/level.h"
#include "core/web.h"
#include "scenario_support.h"

using namespace support;

const FixedFrameTime fixedFrameTime(0.03125f);

SCENARIO("close request with the map choice") {
    StepToMenu(game);
    ClickOneFrame(game, 400, 655);  // PLAY
    CHECK(IsMapScreenFrame(game.StepUntil(IsMapScreenFrame, 10)));
    CHECK(!levelModelLoaded && levelBlocks.empty());

    // Play state as a finished game could leave it, for the map start to reset.
    player = Body{{7.0f, -50.0f, 3.0f}, {4.0f, -20.0f, 1.0f}, {0.5f, 0.0f, 0.5f}, true};
    lookRotation = Vector2{1.0f, 0.5f};
    playerHealth = 0;
    isDead = true;
    deathTimer = 1.0f;
    hitCooldown = 0.25f;
    grapCooldown = 0.5f;
    fallPeakY = 40.0f;
    web.active = true;

    CHECK(IsMapScreenFrame(ClickOneFrame(game, 640, 135)));  // the first map
    game.RequestClose();  // seen by the poll that ends the frame reporting the choice
    const script::Frame last = game.Step();
    CHECK(game.Ended());
    CHECK(!last.presented);

    // The map start in full.
    CHECK(levelModelLoaded && !levelBlocks.empty());
    CHECK(player.position.x == 0.0f && player.position.y == 5.0f && player.position.z == 0.0f);
    CHECK(player.velocity.x == 0.0f && player.velocity.y == 0.0f && player.velocity.z == 0.0f);
    CHECK(player.direction.x == 0.0f && player.direction.y == 0.0f && player.direction.z == 0.0f);
    CHECK(!player.grounded);
    CHECK(lookRotation.x == 0.0f && lookRotation.y == 0.0f);
    CHECK(playerHealth == 100 && !isDead && deathTimer == 0.0f && hitCooldown == 0.0f &&
          grapCooldown == 0.0f);
    CHECK(fallPeakY == 5.0f);
    CHECK(!web.active);

    // Then shut-down, with no playing frame: nothing drawn, no shadow pass, the
    // in-game music started but never refilled.
    CHECK(!last.Has("BeginDrawing") && !last.Has("BeginTextureMode") && !last.Has("BeginMode3D"));
    CHECK(!HasOn(last, "UpdateMusicStream", "city.wav"));
    CHECK(
        CallsAre(last,
                 {"DisableCursor", "EnableCursor", "PlayMusicStream", "StopMusicStream", "UnloadMusicStream",
                  "UpdateMusicStream", "SaveFileText", "CloseAudioDevice", "CloseWindow"},
                 {"DisableCursor", "StopMusicStream music.wav", "UnloadMusicStream music.wav",
                  "PlayMusicStream city.wav", "SaveFileText settings.json", "UnloadMusicStream pause.wav",
                  "UnloadMusicStream city.wav", "CloseAudioDevice", "CloseWindow"}));
}
