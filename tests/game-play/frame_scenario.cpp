// The game's playing frame in a window of its own, its input coming through
// the engine's scripted mode: which frames read the keys, the mouse and the
// button, as the real input path delivers them; and the pause frame that
// Escape opens.
#include <cmath>

#include "core/body.h"
#include "core/camera.h"
#include "core/health.h"
#include "core/level.h"
#include "core/screens.h"
#include "core/shadow.h"
#include "core/web.h"
#include "engine_script.h"
#include "raylib.h"

static bool Near(float a, float b, float tolerance = 1e-5f) {
    return std::fabs(a - b) <= tolerance;
}

// The web's ball: the frame's sphere of radius 0.35 (the level scene draws the sun as one too).
static const script::Call* WebBall(const script::Frame& frame) {
    for (const script::Call* sphere : frame.All("DrawSphere")) {
        if (sphere->args.size() == 4 && sphere->args[3] == 0.35f) return sphere;
    }
    return nullptr;
}

// Feet on the floor at the origin, still.
static void StandStill() {
    player = Body{{0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}, true};
    fallPeakY = 0.0f;
}

static void KeysMoveAndMouseTurns(script::Driver& game) {
    StandStill();
    game.Hold(KEY_W);
    game.Steps(10);
    CHECK(player.position.z < 0.0f);
    CHECK(Near(player.position.x, 0.0f));
    CHECK(player.grounded);
    CHECK(headTimer > 0.0f);
    game.Release(KEY_W);

    game.MouseBy(100.0f, 0.0f);
    game.Step();
    CHECK(Near(lookRotation.x, -0.15f));
    CHECK(camera.target.x - camera.position.x > 0.14f);  // turned right
    game.MouseBy(-100.0f, 0.0f);
    game.Step();
    CHECK(Near(lookRotation.x, 0.0f));
}

// Read as signed values, also where plain char is unsigned.
static void LeftAndBackMoveLeftAndBack(script::Driver& game) {
    StandStill();
    game.Hold(KEY_A);
    game.Hold(KEY_S);
    game.Steps(10);
    CHECK(player.position.x < 0.0f);
    CHECK(player.position.z > 0.0f);
    CHECK(lean.x < 0.0f && lean.x >= -0.03f);
    CHECK(lean.y < 0.0f && lean.y >= -0.02f);
    game.Release(KEY_A);
    game.Release(KEY_S);
}

static void SpaceJumps(script::Driver& game) {
    StandStill();
    game.Step();
    game.Press(KEY_SPACE);
    game.Step();
    CHECK(!player.grounded);
    CHECK(Near(player.velocity.y, 17.0f));
    game.Release(KEY_SPACE);
    game.Steps(120);
    CHECK(player.grounded);
}

static void RightButtonFiresPullsAndReleases(script::Driver& game) {
    StandStill();
    game.Step();  // the camera this frame leaves is the one the shot aims along
    game.HoldButton(MOUSE_BUTTON_RIGHT);
    game.Step();
    CHECK(web.active);
    CHECK(Near(web.anchor.z, -20.0f));
    CHECK(grapCooldown == 1.0f);
    CHECK(player.velocity.z < 0.0f);  // pulled in the frame of the attach
    game.Steps(9);
    const script::Frame held = game.Step();
    CHECK(web.active);
    CHECK(player.position.z < -0.5f);

    // The rope from 0.6 ahead, 0.4 right and 0.3 below the eye to the anchor, and the ball.
    const Vector3 start = WebRopeStart(camera);
    CHECK(Near(start.z, camera.position.z - 0.6f, 0.05f));
    const script::Call* rope = held.First("DrawLine3D");
    CHECK(rope != nullptr && rope->args.size() == 6);
    if (rope != nullptr && rope->args.size() == 6) {
        CHECK(rope->args[0] == start.x && rope->args[1] == start.y && rope->args[2] == start.z);
        CHECK(rope->args[3] == web.anchor.x && rope->args[4] == web.anchor.y &&
              rope->args[5] == web.anchor.z);
        CHECK(rope->color.r == 0 && rope->color.g == 0 && rope->color.b == 0 && rope->color.a == 255);
    }
    const script::Call* ball = WebBall(held);
    CHECK(ball != nullptr && ball->args[2] == web.anchor.z);

    game.ReleaseButton(MOUSE_BUTTON_RIGHT);
    const float pulledZ = player.velocity.z;
    const script::Frame released = game.Step();
    CHECK(!web.active);
    CHECK(!released.Has("DrawLine3D") && WebBall(released) == nullptr);
    CHECK(player.velocity.z < 0.0f);
    CHECK(std::fabs(player.velocity.z) < std::fabs(pulledZ));  // only damped from here
}

static void DeadFramesReadNoInput(script::Driver& game) {
    StandStill();
    game.Step();
    const float yaw = lookRotation.x;
    player.position.y = -40.0f;
    game.Hold(KEY_W);
    game.MouseBy(50.0f, 0.0f);
    game.HoldButton(MOUSE_BUTTON_RIGHT);
    game.Step();  // the frame of death
    CHECK(isDead);
    CHECK(deathTimer == 3.0f);
    CHECK(lookRotation.x == yaw);
    CHECK(!web.active);
    CHECK(player.direction.z == 0.0f);  // W held, but not read

    game.SetFrameTime(1.0f);
    game.MouseBy(50.0f, 0.0f);
    game.Step();
    game.Step();
    CHECK(isDead);
    game.MouseBy(50.0f, 0.0f);
    game.Step();  // the respawn frame
    CHECK(!isDead);
    CHECK(playerHealth == 100);
    CHECK(lookRotation.x == yaw);
    CHECK(!web.active);
    CHECK(player.direction.z == 0.0f);

    game.SetFrameTime(1.0f / 120.0f);
    game.Release(KEY_W);
    game.ReleaseButton(MOUSE_BUTTON_RIGHT);
    StandStill();
    game.MouseBy(50.0f, 0.0f);
    game.Step();
    game.Step();
    CHECK(Near(lookRotation.x, yaw - 0.075f));
}

// Escape with the web attached: the first pause frame follows at once and
// draws the level without the rope, which stays attached.
static void PauseFrameHidesTheRope(script::Driver& game) {
    StandStill();
    grapCooldown = 0.0f;
    game.Step();
    game.HoldButton(MOUSE_BUTTON_RIGHT);
    const script::Frame attached = game.Step();
    CHECK(web.active && attached.Has("DrawLine3D") && WebBall(attached) != nullptr);
    game.Press(KEY_ESCAPE);
    const script::Frame paused = game.Step();  // the Escape iteration and the first pause frame
    CHECK(gameState == STATE_PAUSED);
    CHECK(web.active);
    CHECK(paused.Count("BeginDrawing") == 1 && paused.Count("BeginTextureMode") == 1);  // one shadow pass
    CHECK(!paused.Has("DrawLine3D") && WebBall(paused) == nullptr);
    CHECK(!paused.WithText("DrawTextEx", "PAUSED").empty());
}

SCENARIO("the playing frame reads input in the right frames") {
    game.SetFrameTime(1.0f / 120.0f);
    game.Step();
    // That frame read the move of DisableCursor to the window centre as a turn.
    lookRotation = Vector2{0.0f, 0.0f};
    KeysMoveAndMouseTurns(game);
    LeftAndBackMoveLeftAndBack(game);
    SpaceJumps(game);
    RightButtonFiresPullsAndReleases(game);
    DeadFramesReadNoInput(game);
    PauseFrameHidesTheRope(game);
}

int main() {
    // A floor under the spawn point and a wall 20 units ahead of it.
    levelBlocks = {BoundingBox{{-50.0f, -10.0f, -50.0f}, {50.0f, 0.0f, 50.0f}},
                   BoundingBox{{-50.0f, 0.0f, -40.0f}, {50.0f, 40.0f, -20.0f}}};
    InitWindow(640, 360, "game-play frames");
    SetExitKey(KEY_NULL);
    DisableCursor();
    LoadShadowResources();
    PlaceCameraAtStartup(&camera);
    gameState = STATE_PLAYING;
    // The scenario's own frame time, uncapped: its dead frames last a second each.
    while (!WindowShouldClose()) {
        if (gameState == STATE_PLAYING) {
            RunPlayingFrame(GetFrameTime(), GetScreenWidth(), GetScreenHeight());
        } else {
            RunPauseFrame(GetScreenWidth(), GetScreenHeight());
        }
    }
    UnloadShadowResources();
    CloseWindow();
    return 0;
}
