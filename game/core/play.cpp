#include "core/play.h"

#include "core/body.h"
#include "core/camera.h"
#include "core/health.h"

void ResetPlayForMapStart(void) {
    player = Body{{0.0f, 5.0f, 0.0f}, {0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}, false};
    lookRotation = Vector2{0.0f, 0.0f};
    playerHealth = 100;
    isDead = false;
    deathTimer = 0.0f;
    hitCooldown = 0.0f;
    grapCooldown = 0.0f;
    fallPeakY = player.position.y;
    web.active = false;
}

PlayInput ReadPlayInput(void) {
    PlayInput input = {};
    input.mouseDelta = GetMouseDelta();
    input.side = static_cast<std::int8_t>(IsKeyDown(KEY_D) - IsKeyDown(KEY_A));
    input.forward = static_cast<std::int8_t>(IsKeyDown(KEY_W) - IsKeyDown(KEY_S));
    input.crouch = IsKeyDown(KEY_LEFT_CONTROL);
    input.jump = IsKeyPressed(KEY_SPACE);
    input.web = ReadWebButton();
    return input;
}

PlayInput ReadPlayInputWithoutLook(void) {
    PlayInput input = ReadPlayInput();
    input.mouseDelta = Vector2{0.0f, 0.0f};
    return input;
}

void StepPlayingFrame(Camera3D* camera, float dt, PlayInput (*readInput)(void)) {
    PlayInput input = {};  // stays cleared while dead and in the frame of death
    if (RunLifeStep(dt)) {
        input = readInput();
        TurnView(input.mouseDelta);
        // Aims along the previous frame's camera: this frame's look is applied below.
        StepWebHook(*camera, input.web, dt);
    }

    // After the web hook, which clears grounded while it pulls.
    const bool wasGrounded = player.grounded;
    UpdateBody(&player, lookRotation.x, input.side, input.forward, input.jump, input.crouch);
    if (!isDead) SettleFallDamage(wasGrounded);

    UpdateEyeHeight(camera, input.crouch, dt);
    UpdateHeadBobAndLean(input.side, input.forward, dt);
    UpdateCameraFPS(camera);
}

void UpdatePlayingFrame(Camera3D* camera, float dt, bool firstFrameOfMap) {
    StepPlayingFrame(camera, dt, firstFrameOfMap ? ReadPlayInputWithoutLook : ReadPlayInput);
}
