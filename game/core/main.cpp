// The game's entry: start-up, the main loop over the five screens, and shut-down.
#include "core/body.h"
#include "core/camera.h"
#include "core/health.h"
#include "core/hud.h"
#include "core/level.h"
#include "core/pause.h"
#include "core/play.h"
#include "core/settings.h"
#include "core/shadow.h"
#include "core/step_time.h"
#include "core/web.h"
#include "menu/menu.h"
#include "raylib.h"
#include "shared/asset_paths.h"

enum GameState {
    STATE_SPLASH = 0,
    STATE_MENU = 1,
    STATE_PLAYING = 2,
    STATE_PAUSED = 3,
    STATE_PAUSE_SETTINGS = 4,
};

static Music pauseMusic = {};
static bool pauseMusicLoaded = false;
static Music cityMusic = {};
static bool cityMusicLoaded = false;
static bool cameFromPauseLeave = false;  // set by LEAVE, never cleared

static constexpr Color LEVEL_BACKGROUND = {15, 15, 25, 255};

int main(void) {
    InitWindow(800, 450, "Quorlen");
    InitAudioDevice();
    SetTargetFPS(120);
    SetExitKey(KEY_NULL);  // Escape pauses or quits through the game, never by itself
    LoadSettingsFromFile();
    ApplySettingsResolution(settingsSelectedResolution, settingsFullscreenEnabled);
    SetTargetFPS(settingsTargetFps);

    Font font = LoadFont("Font1.ttf");
    Texture2D logoTexture = LoadTexture(GUI_ASSET("logo.png"));
    Texture2D dieTexture = LoadTexture(GUI_ASSET("die.png"));

    // Whether the front-end music loaded is not tested: raylib's music calls do
    // nothing for a stream that failed to load.
    Music menuMusic = LoadMusicStream(SOUND_ASSET("music.wav"));
    SetMusicVolume(menuMusic, 0.4f);
    PlayMusicStream(menuMusic);
    bool menuMusicPlaying = true;

    dieSound = LoadSound(SOUND_ASSET("die.wav"));
    dieSoundLoaded = dieSound.frameCount != 0;
    pauseMusic = LoadMusicStream(SOUND_ASSET("pause.wav"));
    pauseMusic.looping = true;
    pauseMusicLoaded = pauseMusic.frameCount != 0;
    cityMusic = LoadMusicStream(SOUND_ASSET("city.wav"));
    cityMusic.looping = true;
    SetMusicVolume(cityMusic, 0.5f);
    cityMusicLoaded = cityMusic.frameCount != 0;
    grapSound = LoadSound(SOUND_ASSET("grap.wav"));
    grapSoundLoaded = grapSound.frameCount != 0;
    damageSound = LoadSound(SOUND_ASSET("damage.wav"));
    damageSoundLoaded = damageSound.frameCount != 0;

    LoadShadowResources();

    int gameState = STATE_SPLASH;
    float splashTimer = 0.0f;
    Camera3D camera = {};
    PlaceCameraAtStartup(&camera);

    while (!WindowShouldClose()) {
        if (menuMusicPlaying) UpdateMusicStream(menuMusic);
        float dt = StepTime();
        int screenWidth = GetScreenWidth();
        int screenHeight = GetScreenHeight();

        if (gameState == STATE_SPLASH) {
            splashTimer += dt;
            BeginDrawing();
            DrawSplash(splashTimer, logoTexture, screenWidth, screenHeight);
            EndDrawing();
            if (splashTimer >= SPLASH_SECONDS) gameState = STATE_MENU;

        } else if (gameState == STATE_MENU) {
            if (IsCursorHidden()) EnableCursor();
            int result = UpdateAndDrawMenu(font, !cameFromPauseLeave);
            // Tested after the menu's frame has polled input, so Escape wins
            // over a click in the same frame.
            if (IsKeyPressed(KEY_ESCAPE)) break;
            if (result == MENU_RESULT_START_MAP) {
                LoadSelectedMap();
                ResetPlayForMapStart();
                gameState = STATE_PLAYING;
                DisableCursor();
                if (menuMusicPlaying) {
                    StopMusicStream(menuMusic);
                    UnloadMusicStream(menuMusic);
                    menuMusicPlaying = false;  // the front-end music is gone for the rest of the run
                }
                if (cityMusicLoaded) PlayMusicStream(cityMusic);
            } else if (result == MENU_RESULT_EXIT) {
                break;
            }

        } else if (gameState == STATE_PLAYING) {
            if (cityMusicLoaded) UpdateMusicStream(cityMusic);
            RunDamageSoundCountdown(dt);
            if (IsKeyPressed(KEY_ESCAPE)) {
                // This iteration presents nothing, so the first pause frame
                // follows at once with the same frame time and input.
                gameState = STATE_PAUSED;
                if (pauseMusicLoaded) PlayMusicStream(pauseMusic);
                if (cityMusicLoaded) PauseMusicStream(cityMusic);
                continue;
            }
            UpdatePlayingFrame(&camera, dt);
            RenderShadowMap();
            BeginDrawing();
            ClearBackground(LEVEL_BACKGROUND);
            BeginMode3D(camera);
            DrawLevel(false);
            if (web.active) DrawWebRope(camera);
            EndMode3D();
            if (settingsShowFps) DrawFPS(10, 10);
            if (isDead) {
                DrawDeathOverlay(font, dieTexture, screenWidth, screenHeight, deathTimer);
            } else {
                DrawHud(font, screenWidth, screenHeight, playerHealth, grapCooldown);
            }
            EndDrawing();

        } else if (gameState == STATE_PAUSED) {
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
            // The pause screen is drawn in full also in the frame of a click.
            RenderShadowMap();
            BeginDrawing();
            ClearBackground(LEVEL_BACKGROUND);
            BeginMode3D(camera);
            DrawLevel(false);
            EndMode3D();
            DrawPauseOverlay(buttons, font, screenWidth, screenHeight);
            EndDrawing();

        } else if (gameState == STATE_PAUSE_SETTINGS) {
            if (IsCursorHidden()) EnableCursor();
            if (pauseMusicLoaded) UpdateMusicStream(pauseMusic);
            // The page saves the settings itself when BACK is clicked.
            if (RunPauseSettingsPage(font, screenWidth, screenHeight)) gameState = STATE_PAUSED;
        }
    }

    SaveSettingsToFile();
    UnloadTexture(logoTexture);
    UnloadTexture(dieTexture);
    UnloadFont(font);
    if (dieSoundLoaded) UnloadSound(dieSound);
    if (pauseMusicLoaded) UnloadMusicStream(pauseMusic);
    if (cityMusicLoaded) UnloadMusicStream(cityMusic);
    if (grapSoundLoaded) UnloadSound(grapSound);
    if (damageSoundLoaded) UnloadSound(damageSound);
    if (levelModelLoaded) UnloadModel(levelModel);
    UnloadShadowResources();
    if (menuMusicPlaying) {
        StopMusicStream(menuMusic);
        UnloadMusicStream(menuMusic);
    }
    CloseAudioDevice();
    CloseWindow();
    return 0;
}
