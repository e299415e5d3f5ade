// The real game on the skyway map, with its sounds: a long fall hurts and
// plays the damage sound, a second one within five seconds is silent, feet
// below -30 kill with the death sound, and three seconds later the player
// stands at the spawn point again with full health.
#include <string>

#include "core/body.h"
#include "core/camera.h"
#include "core/health.h"
#include "engine_script.h"
#include "raylib.h"
#include "scenario_support.h"

using namespace support;

namespace {

const FixedFrameTime fixedFrameTime(1.0f / 60.0f);

// Drops the player from the given height above the spawn platform (top 4) and
// lets it land.
std::vector<script::Frame> DropFrom(script::Driver& game, float y) {
    player.position = Vector3{0.0f, y, 0.0f};
    player.velocity = Vector3{0.0f, 0.0f, 0.0f};
    std::vector<script::Frame> frames = game.Steps(150);
    CHECK(player.grounded);
    CHECK(player.position.y == 4.0f);
    return frames;
}

}  // namespace

SCENARIO("falls hurt with the throttled damage sound, death and respawn") {
    const script::Frame menu = game.StepUntil([](const script::Frame& f) { return Shows(f, "PLAY"); }, 2000);
    ClickLabel(game, menu, "PLAY");
    const script::Frame maps =
        game.StepUntil([](const script::Frame& f) { return Shows(f, "SELECT MAP"); }, 10);
    ClickLabel(game, maps, "skyway");

    // The drop from the spawn point onto the platform costs nothing.
    game.Steps(60);
    CHECK(player.grounded);
    CHECK(playerHealth == 100);

    // 30 units of drop: (26 - 2) x 0.05005 takes 1, with the damage sound.
    CHECK(damageSoundCooldown <= 0.0f);
    CHECK(SoundsPlayed(DropFrom(game, 30.0f), "damage.wav") == 1);
    CHECK(playerHealth == 99);
    // Within five seconds the throttle is still armed: the next fall is silent
    // and does not re-arm it.
    const float armed = damageSoundCooldown;
    CHECK(armed > 0.0f && armed < 5.0f);
    CHECK(SoundsPlayed(DropFrom(game, 30.0f), "damage.wav") == 0);
    CHECK(playerHealth == 98);
    CHECK(damageSoundCooldown < armed);

    // Feet below -30: death with its sound, no HUD, and the yaw kept through it.
    lookRotation = Vector2{0.5f, 0.3f};
    player.position = Vector3{0.0f, -31.0f, 0.0f};
    const script::Frame death = game.Step();
    CHECK(isDead);
    CHECK(SoundsPlayed({death}, "die.wav") == 1);
    // Three seconds of frames (180 at 1/60 s, give or take the rounding of the sum).
    int deadFrames = 0;
    script::Frame last = death, respawn;
    while (deadFrames < 200) {
        script::Frame f = game.Step();
        deadFrames++;
        if (!isDead) {
            respawn = f;
            break;
        }
        last = f;
    }
    CHECK(deadFrames == 180 || deadFrames == 181);
    CHECK(!Shows(last, "100 / 100"));
    CHECK(!isDead);
    CHECK(playerHealth == 100);
    CHECK(lookRotation.x == 0.5f && lookRotation.y == 0.0f);
    CHECK(player.position.x == 0.0f && player.position.z == 0.0f);
    CHECK(fallPeakY == 5.0f);
    CHECK(Shows(respawn, "100 / 100"));

    // The respawned player lands on the platform unhurt.
    game.Steps(60);
    CHECK(player.grounded);
    CHECK(playerHealth == 100);
}
