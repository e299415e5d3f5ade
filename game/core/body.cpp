#include "core/body.h"

#include <cmath>

#include "core/health.h"
#include "core/level.h"
#include "core/step_time.h"
#include "raymath.h"

Body player = {{0.0f, 5.0f, 0.0f}, {0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}, false};

// The player box: 1.6 wide, 1.8 tall and 1.6 deep, standing on the feet.
static BoundingBox PlayerBox(Vector3 feet) {
    return BoundingBox{{feet.x - 0.8f, feet.y, feet.z - 0.8f}, {feet.x + 0.8f, feet.y + 1.8f, feet.z + 0.8f}};
}

static float Smaller(float a, float b) {
    return a < b ? a : b;
}

int SubstepCount(Vector3 velocity, float dt) {
    const float steps = std::ceil(Vector3Length(velocity) * dt / MAX_SUBSTEP_DISTANCE);
    if (!(steps <= static_cast<float>(MAX_SUBSTEPS))) return MAX_SUBSTEPS;  // also not a number
    return steps < 1.0f ? 1 : static_cast<int>(steps);
}

void UpdateBody(Body* body, float yaw, std::int8_t side, std::int8_t forward, bool jumpPressed,
                bool crouchHeld) {
    const float dt = StepTime();

    if (!body->grounded) body->velocity.y -= (100.0f * (crouchHeld ? 2.2f : 1.0f)) * dt;

    if (body->grounded && jumpPressed) {
        body->velocity.y = 17.0f;
        body->grounded = false;
        if (forward > 0) {
            body->velocity.x *= 0.5f;
            body->velocity.z *= 0.5f;
        }
    }

    // Not normalised: a forward and a side key together give length sqrt(2).
    const Vector3 wish = {side * cosf(-yaw) - forward * sinf(yaw), 0.0f,
                          side * sinf(-yaw) - forward * cosf(yaw)};
    body->direction = Vector3Lerp(body->direction, wish, 15.0f * dt);

    // Damping is per frame, not per second.
    const float damping = body->grounded ? 0.82f : 0.98f;
    Vector3 horizontal = {body->velocity.x * damping, 0.0f, body->velocity.z * damping};
    if (Vector3Length(horizontal) < 0.65f) horizontal = Vector3{0.0f, 0.0f, 0.0f};

    const float targetSpeed = crouchHeld ? 20.0f : 65.0f;
    const float speedAlong = Vector3DotProduct(horizontal, body->direction);
    const float gain = Clamp(targetSpeed - speedAlong, 0.0f, 300.0f * dt);
    body->velocity.x = horizontal.x + body->direction.x * gain;
    body->velocity.z = horizontal.z + body->direction.z * gain;

    // A collision in one sub-step changes the velocity the next one moves with.
    const int substeps = SubstepCount(body->velocity, dt);
    const float stepTime = dt / static_cast<float>(substeps);
    for (int step = 0; step < substeps; step++) {
        body->position.x += body->velocity.x * stepTime;
        body->position.y += body->velocity.y * stepTime;
        body->position.z += body->velocity.z * stepTime;
        ResolveCollisions(body);
    }
}

void ResolveCollisions(Body* body) {
    body->grounded = false;
    BoundingBox playerBox = PlayerBox(body->position);

    // One pass in list order; an overlap that a later push creates waits for the next pass.
    for (const BoundingBox& block : levelBlocks) {
        if (!CheckCollisionBoxes(playerBox, block)) continue;

        const float impactSpeed = Vector3Length(body->velocity);

        const float lowerX = playerBox.max.x - block.min.x, upperX = block.max.x - playerBox.min.x;
        const float lowerY = playerBox.max.y - block.min.y, upperY = block.max.y - playerBox.min.y;
        const float lowerZ = playerBox.max.z - block.min.z, upperZ = block.max.z - playerBox.min.z;
        const float penX = Smaller(lowerX, upperX);
        const float penY = Smaller(lowerY, upperY);
        const float penZ = Smaller(lowerZ, upperZ);

        if (penX >= penY && penZ >= penY) {
            if (upperY < lowerY) {  // came from above: stand on the top
                body->position.y += penY;
                body->velocity.y = 0.0f;
                body->grounded = true;
            } else {
                body->position.y -= penY;
                body->velocity.y = 0.0f;
                CheckImpactDamage(impactSpeed);
            }
        } else if (penZ >= penX) {
            CheckImpactDamage(impactSpeed);
            body->position.x += (lowerX < upperX) ? -penX : penX;
            body->velocity.x = 0.0f;
        } else {
            CheckImpactDamage(impactSpeed);
            body->position.z += (lowerZ < upperZ) ? -penZ : penZ;
            body->velocity.z = 0.0f;
        }

        playerBox = PlayerBox(body->position);
    }
}
