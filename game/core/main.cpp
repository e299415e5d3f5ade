// The game's entry: start-up, the main loop that runs one of the five screens
// per iteration (core/screens.h), and shut-down.
#include "core/camera.h"
#include "core/health.h"
#include "core/level.h"
#include "core/screens.h"
#include "core/settings.h"
#include "core/shadow.h"
#include "core/step_time.h"
#include "core/web.h"
#include "raylib.h"
#include "shared/asset_paths.h"

int main(void) {
    InitWindow(800, 450, "Quorlen");
    InitAudioDevice();
    SetTargetFPS(120);
    SetExitKey(KEY_NULL);  // Escape pauses or quits through the game, never by itself
    LoadSettingsFromFile();
    ApplySettingsResolution(settingsSelectedResolution, settingsFullscreenEnabled);
    SetTargetFPS(settingsTargetFps);

    font = LoadFont("Font1.ttf");
    logoTexture = LoadTexture(GUI_ASSET("logo.png"));
    dieTexture = LoadTexture(GUI_ASSET("die.png"));

    // Whether the front-end music loaded is not tested: raylib's music calls do
    // nothing for a stream that failed to load.
    menuMusic = LoadMusicStream(SOUND_ASSET("music.wav"));
    SetMusicVolume(menuMusic, 0.4f);
    PlayMusicStream(menuMusic);
    menuMusicPlaying = true;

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

    PlaceCameraAtStartup(&camera);

    while (!WindowShouldClose()) {
        if (menuMusicPlaying) UpdateMusicStream(menuMusic);
        float dt = StepTime();
        int screenWidth = GetScreenWidth();
        int screenHeight = GetScreenHeight();

        if (gameState == STATE_SPLASH) {
            RunSplashFrame(dt, screenWidth, screenHeight);
        } else if (gameState == STATE_MENU) {
            if (!RunMenuFrame()) break;
        } else if (gameState == STATE_PLAYING) {
            RunPlayingFrame(dt, screenWidth, screenHeight);
        } else if (gameState == STATE_PAUSED) {
            RunPauseFrame(screenWidth, screenHeight);
        } else if (gameState == STATE_PAUSE_SETTINGS) {
            RunPauseSettingsFrame(screenWidth, screenHeight);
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
