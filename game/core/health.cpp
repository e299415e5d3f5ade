#include "core/health.h"

#include "core/body.h"
#include "core/camera.h"
#include "core/web.h"

int playerHealth = FULL_HEALTH;
float hitCooldown = 0.0f;
float fallPeakY = 5.0f;
bool isDead = false;
float deathTimer = 0.0f;
float damageSoundCooldown = 0.0f;
Sound damageSound = {};
bool damageSoundLoaded = false;
Sound dieSound = {};
bool dieSoundLoaded = false;

static void TakeDamage(int damage) {
    playerHealth -= damage;
    if (playerHealth < 0) playerHealth = 0;
}

// Truncated toward zero, at least 1. An amount of a whole health bar or more
// (or not a number) costs the whole bar, and is never converted to int.
static int DamageFrom(float amount) {
    if (!(amount < static_cast<float>(FULL_HEALTH))) return FULL_HEALTH;
    const int damage = static_cast<int>(amount);
    return damage <= 0 ? 1 : damage;
}

void PlayDamageSoundThrottled(void) {
    if (damageSoundCooldown > 0.0f) return;
    if (damageSoundLoaded) PlaySound(damageSound);
    damageSoundCooldown = 5.0f;  // armed even when silent
}

void RunDamageSoundCountdown(float dt) {
    if (damageSoundCooldown > 0.0f) damageSoundCooldown -= dt;
}

void CheckImpactDamage(float speed) {
    if (!(speed > 5.0f && hitCooldown <= 0.0f)) return;
    TakeDamage(DamageFrom((speed - 5.0f) * 0.075f));
    hitCooldown = 0.35f;
    PlayDamageSoundThrottled();
}

static void Die(void) {
    isDead = true;
    deathTimer = 3.0f;
    web.active = false;
    if (dieSoundLoaded) PlaySound(dieSound);
}

// Direction, grounded, yaw, the web cooldown and the damage-sound throttle are kept.
static void Respawn(void) {
    isDead = false;
    player.position = Vector3{0.0f, 5.0f, 0.0f};
    player.velocity = Vector3{0.0f, 0.0f, 0.0f};
    playerHealth = FULL_HEALTH;
    hitCooldown = 0.0f;
    lookRotation.y = 0.0f;
    fallPeakY = player.position.y;
}

bool RunLifeStep(float dt) {
    if (isDead) {
        deathTimer -= dt;
        if (deathTimer <= 0.0f) Respawn();
        return false;
    }
    if (player.position.y < -30.0f || playerHealth <= 0) {
        Die();
        return false;
    }
    if (hitCooldown > 0.0f) hitCooldown -= dt;
    return true;
}

void SettleFallDamage(bool wasGrounded) {
    const float y = player.position.y;
    if (!wasGrounded && !player.grounded) {
        if (y > fallPeakY) fallPeakY = y;
        return;
    }
    if (!wasGrounded && player.grounded) {
        const float drop = fallPeakY - y;
        if (drop > 2.0f) {
            TakeDamage(DamageFrom((drop - 2.0f) * 0.05005f));
            PlayDamageSoundThrottled();
        }
    }
    fallPeakY = y;
}
