// Health, impact and fall damage, death and its timer.
#ifndef QUORLEN_CORE_HEALTH_H
#define QUORLEN_CORE_HEALTH_H

#include "raylib.h"

extern int playerHealth;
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

#endif  // QUORLEN_CORE_HEALTH_H
