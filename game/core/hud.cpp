#include "core/hud.h"

static constexpr float TEXT_SPACING = 2.0f;

static float SplashAlpha(float t) {
    if (t < 0.4f) return t / 0.4f;
    if (t <= 1.8f) return 1.0f;
    // The divisor is 2.4 - 1.8 in single precision, so the fade ends at exactly 0.
    return 1.0f - (t - 1.8f) / (SPLASH_SECONDS - 1.8f);
}

void DrawSplash(float splashTimer, Texture2D logoTexture, int screenWidth, int screenHeight) {
    ClearBackground(WHITE);
    if (splashTimer >= SPLASH_SECONDS || logoTexture.id == 0) return;

    float alpha = SplashAlpha(splashTimer);
    int w = static_cast<int>(static_cast<float>(logoTexture.width) / 5.0f);
    int h = static_cast<int>(static_cast<float>(logoTexture.height) / 5.0f);
    int x = screenWidth / 2 - w / 2;
    int y = screenHeight / 2 - h / 2;
    Rectangle source = {0.0f, 0.0f, static_cast<float>(logoTexture.width),
                        static_cast<float>(logoTexture.height)};
    Rectangle dest = {static_cast<float>(x), static_cast<float>(y), static_cast<float>(w),
                      static_cast<float>(h)};
    DrawTexturePro(logoTexture, source, dest, Vector2{0.0f, 0.0f}, 0.0f, Fade(WHITE, alpha));
}

static Color HealthColor(int health) {
    if (health > 50) return GREEN;
    if (health > 25) return ORANGE;
    return RED;
}

void DrawHud(Font font, int screenWidth, int screenHeight, int playerHealth, float grapCooldown) {
    int cx = screenWidth / 2;
    int cy = screenHeight / 2;
    DrawLine(cx - 10, cy, cx + 10, cy, WHITE);
    DrawLine(cx, cy - 10, cx, cy + 10, WHITE);

    const int barW = 160;
    const int barH = 20;
    int barX = screenWidth - barW - 20;
    int barY = screenHeight - 20 - barH;
    DrawRectangle(barX - 10, barY - 22, 180, 52, Fade(BLACK, 0.35f));

    if (grapCooldown > 0.0f) {
        const int coolW = 320;
        const int coolH = 10;
        int x = cx - coolW / 2;
        int y = screenHeight - 60;
        float f = grapCooldown > 1.0f ? 1.0f : grapCooldown;
        int fillW = static_cast<int>(static_cast<float>(coolW) * f);
        int fillX = x + (coolW - fillW) / 2;  // the fill shrinks toward the middle
        DrawRectangle(x, y, coolW, coolH, Fade(DARKGRAY, 0.35f));
        DrawRectangle(fillX, y, fillW, coolH, Fade(SKYBLUE, 0.85f));
        DrawRectangleLines(x, y, coolW, coolH, Fade(WHITE, 0.5f));
    }

    int fillW = static_cast<int>(static_cast<float>(barW) * (static_cast<float>(playerHealth) / 100.0f));
    DrawRectangle(barX, barY, fillW, barH, HealthColor(playerHealth));
    DrawRectangleLines(barX, barY, barW, barH, WHITE);
    Vector2 textPos = {static_cast<float>(barX + 35), static_cast<float>(barY + 2)};
    DrawTextEx(font, TextFormat("%d / 100", playerHealth), textPos, 16.0f, TEXT_SPACING, WHITE);
}

void DrawDeathOverlay(Font font, Texture2D dieTexture, int screenWidth, int screenHeight, float deathTimer) {
    float a = 1.0f - deathTimer / 3.0f;
    if (a < 0.0f) a = 0.0f;
    if (a > 1.0f) a = 1.0f;

    DrawRectangle(0, 0, screenWidth, screenHeight, Fade(BLACK, a));
    if (dieTexture.id != 0) {
        DrawTexture(dieTexture, screenWidth / 2 - dieTexture.width / 2,
                    screenHeight / 2 - dieTexture.height / 2, Fade(WHITE, a));
    } else {
        // A fixed offset from the centre, not a measured centring.
        Vector2 textPos = {static_cast<float>(screenWidth / 2 - 60),
                           static_cast<float>(screenHeight / 2 - 10)};
        DrawTextEx(font, "YOU DIED", textPos, 24.0f, TEXT_SPACING, Fade(RED, a));
    }
}
