#include "core/web.h"

#include "core/body.h"
#include "core/level.h"
#include "core/step_time.h"
#include "raymath.h"

WebState web = {false, {0.0f, 0.0f, 0.0f}};
float grapCooldown = 0.0f;
Sound grapSound = {};
bool grapSoundLoaded = false;

// Nearest box strictly closer than 500 units; the earlier box wins a tie.
static RayCollision PickWebTarget(const Camera3D& camera) {
    const Ray ray = {camera.position, Vector3Normalize(Vector3Subtract(camera.target, camera.position))};
    RayCollision best = {};
    best.distance = 500.0f;
    for (const BoundingBox& block : levelBlocks) {
        const RayCollision hit = GetRayCollisionBox(ray, block);
        if (hit.hit && hit.distance < best.distance) best = hit;
    }
    return best;
}

void StepWebHook(const Camera3D& camera, WebButton button, float dt) {
    if (grapCooldown > 0.0f) grapCooldown -= dt;

    if (button.pressed && grapCooldown <= 0.0f) {
        const RayCollision target = PickWebTarget(camera);
        if (target.hit) {  // a miss costs nothing and keeps an old anchor
            web.active = true;
            web.anchor = target.point;
            if (grapSoundLoaded) PlaySound(grapSound);
            grapCooldown = 1.0f;
        }
    }

    if (button.released) web.active = false;

    if (web.active && button.down) {
        // From the feet, so a pull along the floor also lifts.
        const Vector3 toAnchor = Vector3Normalize(Vector3Subtract(web.anchor, player.position));
        player.velocity = Vector3Add(player.velocity, Vector3Scale(toAnchor, 400.0f * dt));
        player.grounded = false;
    }
}

WebButton ReadWebButton(void) {
    return WebButton{IsMouseButtonPressed(MOUSE_BUTTON_RIGHT), IsMouseButtonReleased(MOUSE_BUTTON_RIGHT),
                     IsMouseButtonDown(MOUSE_BUTTON_RIGHT)};
}

void HandleWebHook(Camera3D* camera) {
    StepWebHook(*camera, ReadWebButton(), StepTime());
}

Vector3 WebRopeStart(const Camera3D& camera) {
    const Vector3 forward = Vector3Normalize(Vector3Subtract(camera.target, camera.position));
    const Vector3 right = Vector3Normalize(Vector3CrossProduct(forward, camera.up));
    const Vector3 down = Vector3Negate(camera.up);
    return Vector3Add(
        Vector3Add(Vector3Add(camera.position, Vector3Scale(forward, 0.6f)), Vector3Scale(right, 0.4f)),
        Vector3Scale(down, 0.3f));
}

void DrawWebRope(const Camera3D& camera) {
    DrawLine3D(WebRopeStart(camera), web.anchor, BLACK);
    DrawSphere(web.anchor, 0.35f, BLACK);
}
