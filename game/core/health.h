// Health, impact and fall damage, death and its timer.
#ifndef QUORLEN_CORE_HEALTH_H
#define QUORLEN_CORE_HEALTH_H

#include "raylib.h"

constexpr int FULL_HEALTH = 100;

extern int playerHealth;  // 0 to FULL_HEALTH
extern float hitCooldown;
extern float fallPeakY;
extern bool isDead;
extern float deathTimer;
extern float damageSoundCooldown;
extern Sound damageSound;
extern bool damageSoundLoaded;
extern Sound dieSound;
extern bool dieSoundLoaded;

// Plays the damage sound unless it played recently.
void PlayDamageSoundThrottled(void);

// Counts the damage-sound throttle down; main calls it before the Escape test.
void RunDamageSoundCountdown(float dt);

// A hard impact at the given speed, run by the collision pass on a push
// sideways or down: costs health above 5 units/s unless the hit cooldown runs.
void CheckImpactDamage(float speed);

// The life step of a playing frame: a living player dies here at height below
// -30 or health 0, a dead one counts down and respawns. Returns true when the
// player is alive and did not die now, the only case in which input is read.
bool RunLifeStep(float dt);

// Fall damage after the body step, from the grounded flag sampled before it;
// only while alive.
void SettleFallDamage(bool wasGrounded);

#endif  // QUORLEN_CORE_HEALTH_H
