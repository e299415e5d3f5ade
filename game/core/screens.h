// The main loop's five screens, one frame each, and the level scene that every
// frame showing the level draws. main loads the assets below at start-up,
// dispatches one screen per iteration on gameState, and releases them at
// shut-down; a state change made by a frame takes effect from the next one.
#ifndef QUORLEN_CORE_SCREENS_H
#define QUORLEN_CORE_SCREENS_H

#include "raylib.h"

enum GameState {
    STATE_SPLASH = 0,
    STATE_MENU = 1,
    STATE_PLAYING = 2,
    STATE_PAUSED = 3,
    STATE_PAUSE_SETTINGS = 4,
};

extern int gameState;      // STATE_SPLASH at start
extern float splashTimer;  // seconds of splash shown so far
extern Camera3D camera;    // the player camera, rebuilt by every playing frame
extern Font font;          // every text the core draws
extern Texture2D logoTexture;
extern Texture2D dieTexture;
extern Music menuMusic;        // the front-end music; its load is not tested
extern bool menuMusicPlaying;  // menuMusic is open; false from the first map start on
extern Music pauseMusic;
extern bool pauseMusicLoaded;
extern Music cityMusic;
extern bool cityMusicLoaded;
extern bool cameFromPauseLeave;  // set by LEAVE, never cleared

// Grows splashTimer by dt and draws the splash; the menu follows once it reaches SPLASH_SECONDS.
void RunSplashFrame(float dt, int screenWidth, int screenHeight);

// The menu's frame, and a map start when one is chosen. Returns false when the
// program is to end (Escape, or EXIT).
bool RunMenuFrame(void);

// Music, the damage-sound countdown, the Escape test (that frame presents
// nothing), the play update and the frame with the HUD or death overlay.
void RunPlayingFrame(float dt, int screenWidth, int screenHeight);

// The pause screen over the frozen level; RESUME, SETTINGS and LEAVE act, and
// the screen is still drawn in full in the frame of the click.
void RunPauseFrame(int screenWidth, int screenHeight);

// The settings page opened from the pause screen; BACK returns to it.
void RunPauseSettingsFrame(int screenWidth, int screenHeight);

// The shadow pass, then the frame opened and cleared and the level drawn lit
// through `view` (with the web rope in the same 3D pass when asked and the web
// is attached). The frame stays open for the screen's 2D drawing; the caller
// ends it with EndDrawing.
void DrawLevelScene(Camera3D view, bool withWebRope);

#endif  // QUORLEN_CORE_SCREENS_H
