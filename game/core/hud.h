// What the game draws outside the menus: the logo splash, and over every
// playing frame the frame-rate counter with the heads-up display or, while
// dead, the death overlay. Drawing only; call inside BeginDrawing/EndDrawing.
#ifndef QUORLEN_CORE_HUD_H
#define QUORLEN_CORE_HUD_H

#include "raylib.h"

constexpr float SPLASH_SECONDS = 2.4f;  // the splash ends by time alone

// White background; the logo at a fifth of its size, centred, faded in over
// 0.4 s and out from 1.8 s; nothing but white from 2.4 s.
void DrawSplash(float splashTimer, Texture2D logoTexture, int screenWidth, int screenHeight);

// Crosshair, health panel and, while grapCooldown > 0, the web-hook cooldown bar.
void DrawHud(Font font, int screenWidth, int screenHeight, int playerHealth, float grapCooldown);

// The veil and the death picture (or "YOU DIED") fading in as deathTimer runs from 3 to 0.
void DrawDeathOverlay(Font font, Texture2D dieTexture, int screenWidth, int screenHeight, float deathTimer);

#endif  // QUORLEN_CORE_HUD_H
