// LEAVE taken while dead, then the map chosen again: the second map start
// reloads the level and ends the death, resetting the player, the view, health,
// the timers and the web, while the damage-sound throttle, the camera blends
// and the web anchor carry over from the last game.
#include "core/body.h"
#include "core/camera.h"
#include "core/health.h"
#include "core/level.h"
#include "core/web.h"
#include "scenario_support.h"

using namespace support;

namespace {

// Short enough for the camera blends to move only part of the way in one frame.
const FixedFrameTime fixedFrameTime(1.0f / 64.0f);

bool ShowsPauseScreen(const script::Frame& f) {
    return Shows(f, "PAUSED");
}
bool LoadsAModel(const script::Frame& f) {
    for (const script::Call* c : f.All("TraceLog"))
        if (c->text.find("Model loaded successfully") != std::string::npos) return true;
    return false;
}

}  // namespace

SCENARIO("a new map start after leaving the death screen") {
    StepToMenu(game);
    CHECK(LoadsAModel(StartFirstMap(game)));
    game.Steps(10);

    // Death below -30, a quarter of a second of it, then what a game may leave behind.
    player.position.y = -100.0f;
    game.Step();
    CHECK(isDead);
    game.Steps(16);
    CHECK(deathTimer == 2.75f);
    player.velocity = Vector3{4.0f, -20.0f, 1.0f};
    player.direction = Vector3{0.5f, 0.0f, 0.5f};
    lookRotation = Vector2{1.0f, 0.5f};
    playerHealth = 30;
    hitCooldown = 0.25f;
    grapCooldown = 0.5f;
    fallPeakY = 40.0f;
    web.active = true;
    web.anchor = Vector3{1.0f, 2.0f, 3.0f};
    damageSoundCooldown = 4.0f;
    headLerp = 0.25f;
    headTimer = 2.0f;
    walkLerp = 0.5f;
    lean = Vector2{0.0625f, 0.03125f};

    // Escape and LEAVE: the menu's map screen, still dead; only the throttle ran,
    // in the frame of the Escape.
    game.Press(KEY_ESCAPE);
    CHECK(ShowsPauseScreen(game.Step()));
    game.Release(KEY_ESCAPE);
    ClickOneFrame(game, 640, 402);
    CHECK(IsMapScreenFrame(game.Step()));
    game.Steps(5);
    CHECK(isDead && deathTimer == 2.75f && damageSoundCooldown == 4.0f - 1.0f / 64.0f);

    // The same map again; the first playing frame follows the map start.
    ClickOneFrame(game, 640, 135);
    const script::Frame start = game.Step();
    CHECK(LoadsAModel(start));
    CHECK(levelModelLoaded && !levelBlocks.empty());
    CHECK(CallsAre(start,
                   {"DisableCursor", "EnableCursor", "PlayMusicStream", "StopMusicStream",
                    "UnloadMusicStream", "UpdateMusicStream"},
                   {"DisableCursor", "PlayMusicStream city.wav", "UpdateMusicStream city.wav"}));

    // Reset: alive with full health, the HUD without a cooldown bar, no death overlay.
    CHECK(!isDead && deathTimer == 0.0f && playerHealth == 100);
    CHECK(hitCooldown == 0.0f && grapCooldown == 0.0f);
    CHECK(!web.active);
    CHECK(Shows(start, "100 / 100"));
    CHECK(Find(start, "DrawRectangle", {0, 0, 1280, 720}) == nullptr);
    CHECK(start.WithText("DrawTextEx", "YOU DIED").empty() && !start.Has("DrawTexture"));
    CHECK(Find(start, "DrawRectangle", {480, 660, 320, 10}) == nullptr);
    // The body from the spawn point at rest: one frame of falling, straight down.
    CHECK(player.position.x == 0.0f && player.position.z == 0.0f);
    CHECK(player.position.y < 5.0f && player.position.y > 4.9f);
    CHECK(player.velocity.x == 0.0f && player.velocity.z == 0.0f);
    CHECK(player.direction.x == 0.0f && player.direction.z == 0.0f);
    CHECK(fallPeakY == 5.0f);
    CHECK(lookRotation.x == 0.0f && lookRotation.y == 0.0f);

    // Kept: the throttle runs on, the blends go on from where they were, the anchor stays.
    CHECK(damageSoundCooldown == 4.0f - 2.0f / 64.0f);
    CHECK(headLerp == 0.25f + 0.75f * 0.3125f);  // toward standing at 20 / 64 of the way
    CHECK(headTimer == 2.0f);
    CHECK(walkLerp == 0.5f - 0.5f * 0.15625f);  // toward 0 at 10 / 64 of the way
    CHECK(lean.x == 0.0625f - 0.0625f * 0.15625f && lean.y == 0.03125f - 0.03125f * 0.15625f);
    CHECK(web.anchor.x == 1.0f && web.anchor.y == 2.0f && web.anchor.z == 3.0f);
}
