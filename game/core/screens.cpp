#include "core/screens.h"

#include <utility>

#include "core/health.h"
#include "core/hud.h"
#include "core/level.h"
#include "core/pause.h"
#include "core/play.h"
#include "core/settings.h"
#include "core/shadow.h"
#include "core/web.h"
#include "menu/menu.h"

int gameState = STATE_SPLASH;
float splashTimer = 0.0f;
Camera3D camera = {};
Font font = {};
Texture2D logoTexture = {};
Texture2D dieTexture = {};
Music menuMusic = {};
bool menuMusicPlaying = false;
Music pauseMusic = {};
bool pauseMusicLoaded = false;
Music cityMusic = {};
bool cityMusicLoaded = false;
bool cameFromPauseLeave = false;

static constexpr Color LEVEL_BACKGROUND = {15, 15, 25, 255};

// Set by a map start, whose DisableCursor moves the pointer to the window's
// centre after the menu frame's poll: until the next poll the mouse delta is
// that move, which would turn the first view toward wherever the map's button
// was. Taken by the next playing frame.
static bool pointerCentredSincePoll = false;

void DrawLevelScene(Camera3D view, bool withWebRope) {
    RenderShadowMap();
    BeginDrawing();
    ClearBackground(LEVEL_BACKGROUND);
    BeginMode3D(view);
    DrawLevel(false);
    if (withWebRope && web.active) DrawWebRope(view);
    EndMode3D();
}

void RunSplashFrame(float dt, int screenWidth, int screenHeight) {
    splashTimer += dt;
    BeginDrawing();
    DrawSplash(splashTimer, logoTexture, screenWidth, screenHeight);
    EndDrawing();
    if (splashTimer >= SPLASH_SECONDS) gameState = STATE_MENU;
}

static void StartSelectedMap(void) {
    LoadSelectedMap();
    ResetPlayForMapStart();
    gameState = STATE_PLAYING;
    DisableCursor();
    pointerCentredSincePoll = true;
    if (menuMusicPlaying) {
        StopMusicStream(menuMusic);
        UnloadMusicStream(menuMusic);
        menuMusicPlaying = false;  // the front-end music is gone for the rest of the run
    }
    if (cityMusicLoaded) PlayMusicStream(cityMusic);
}

bool RunMenuFrame(void) {
    if (IsCursorHidden()) EnableCursor();
    int result = UpdateAndDrawMenu(font, !cameFromPauseLeave);
    // Tested after the menu's frame has polled input, so Escape wins over a
    // click in the same frame.
    if (IsKeyPressed(KEY_ESCAPE)) return false;
    if (result == MENU_RESULT_START_MAP) StartSelectedMap();
    return result != MENU_RESULT_EXIT;
}

void RunPlayingFrame(float dt, int screenWidth, int screenHeight) {
    const bool firstFrameOfMap = std::exchange(pointerCentredSincePoll, false);
    if (cityMusicLoaded) UpdateMusicStream(cityMusic);
    RunDamageSoundCountdown(dt);
    if (IsKeyPressed(KEY_ESCAPE)) {
        // This iteration presents nothing, so the first pause frame follows at
        // once with the same frame time and input.
        gameState = STATE_PAUSED;
        if (pauseMusicLoaded) PlayMusicStream(pauseMusic);
        if (cityMusicLoaded) PauseMusicStream(cityMusic);
        return;
    }
    UpdatePlayingFrame(&camera, dt, firstFrameOfMap);
    DrawLevelScene(camera, true);
    if (settingsShowFps) DrawFPS(10, 10);
    if (isDead) {
        DrawDeathOverlay(font, dieTexture, screenWidth, screenHeight, deathTimer);
    } else {
        DrawHud(font, screenWidth, screenHeight, playerHealth, grapCooldown);
    }
    EndDrawing();
}

void RunPauseFrame(int screenWidth, int screenHeight) {
    if (IsCursorHidden()) EnableCursor();
    if (pauseMusicLoaded) UpdateMusicStream(pauseMusic);
    PauseButtons buttons = LayoutPauseScreen(screenWidth, screenHeight);
    bool pressed = IsMouseButtonPressed(MOUSE_BUTTON_LEFT);
    if (buttons.resumeHovered && pressed) {
        gameState = STATE_PLAYING;
        DisableCursor();
        if (pauseMusicLoaded) StopMusicStream(pauseMusic);
        if (cityMusicLoaded) ResumeMusicStream(cityMusic);
    }
    if (buttons.settingsHovered && pressed) gameState = STATE_PAUSE_SETTINGS;
    if (buttons.leaveHovered && pressed) {
        gameState = STATE_MENU;
        EnableCursor();
        if (pauseMusicLoaded) StopMusicStream(pauseMusic);
        if (cityMusicLoaded) StopMusicStream(cityMusic);
        cameFromPauseLeave = true;
    }
    // Drawn in full also in the frame of a click; the rope is not shown while paused.
    DrawLevelScene(camera, false);
    DrawPauseOverlay(buttons, font, screenWidth, screenHeight);
    EndDrawing();
}

void RunPauseSettingsFrame(int screenWidth, int screenHeight) {
    if (IsCursorHidden()) EnableCursor();
    if (pauseMusicLoaded) UpdateMusicStream(pauseMusic);
    // The page saves the settings itself when BACK is clicked.
    if (RunPauseSettingsPage(font, screenWidth, screenHeight)) gameState = STATE_PAUSED;
}
