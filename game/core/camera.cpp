#include "core/camera.h"

#include <cmath>

#include "core/body.h"
#include "raymath.h"

Vector2 sensitivity = {0.0015f, 0.0015f};
Vector2 lookRotation = {0.0f, 0.0f};
float headLerp = 1.0f;
float headTimer = 0.0f;
float walkLerp = 0.0f;
Vector2 lean = {0.0f, 0.0f};

// The nearest float to pi/2 - 0.0001: the applied pitch never quite reaches straight up or down.
static constexpr float APPLIED_PITCH_LIMIT = 1.5706963539123535f;

static Vector3 EyePoint(void) {
    return Vector3{player.position.x, player.position.y + (0.5f + headLerp), player.position.z};
}

void PlaceCameraAtStartup(Camera3D* camera) {
    *camera = Camera3D{};
    camera->fovy = 70.0f;
    camera->projection = CAMERA_PERSPECTIVE;
    camera->position = EyePoint();
    UpdateCameraFPS(camera);
}

void TurnView(Vector2 mouseDelta) {
    lookRotation.x -= sensitivity.x * mouseDelta.x;
    lookRotation.y += sensitivity.y * mouseDelta.y;
}

void UpdateEyeHeight(Camera3D* camera, bool crouchHeld, float dt) {
    headLerp = Lerp(headLerp, crouchHeld ? 0.0f : 1.0f, 20.0f * dt);
    camera->position = EyePoint();
}

void UpdateHeadBobAndLean(std::int8_t side, std::int8_t forward, float dt) {
    // Keys, not speed: walking into a wall still bobs.
    if (player.grounded && (side != 0 || forward != 0)) {
        headTimer += 3.0f * dt;
        walkLerp = Lerp(walkLerp, 1.0f, 10.0f * dt);
    } else {
        walkLerp = Lerp(walkLerp, 0.0f, 10.0f * dt);
    }
    lean.x = Lerp(lean.x, side * 0.03f, 10.0f * dt);
    lean.y = Lerp(lean.y, forward * 0.02f, 10.0f * dt);
}

void UpdateCameraFPS(Camera3D* camera) {
    const Vector3 up = {0.0f, 1.0f, 0.0f};
    const Vector3 yawDirection = Vector3RotateByAxisAngle(Vector3{0.0f, 0.0f, -1.0f}, up, lookRotation.x);

    // The stored pitch is held just short of straight up and down.
    const float upLimit = Vector3Angle(up, yawDirection) - 0.001f;
    if (-lookRotation.y > upLimit) lookRotation.y = -upLimit;
    const float downLimit = 0.001f - Vector3Angle(Vector3Negate(up), yawDirection);
    if (downLimit > -lookRotation.y) lookRotation.y = -downLimit;

    const Vector3 right = Vector3Normalize(Vector3CrossProduct(yawDirection, up));
    const float pitch = Clamp(-lookRotation.y - lean.y, -APPLIED_PITCH_LIMIT, APPLIED_PITCH_LIMIT);
    const Vector3 view = Vector3RotateByAxisAngle(yawDirection, right, pitch);

    const float s = sinf(headTimer * 3.1415927f);
    const float c = cosf(headTimer * 3.1415927f);
    camera->up = Vector3RotateByAxisAngle(up, view, 0.01f * s + lean.x);

    Vector3 bob = Vector3Scale(right, 0.1f * s);
    bob.y = fabsf(0.15f * c);
    bob = Vector3Scale(bob, walkLerp);

    camera->position = Vector3Add(camera->position, bob);
    camera->target = Vector3Add(camera->position, view);
}
