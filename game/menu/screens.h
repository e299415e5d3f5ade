// The menu's screens and the variable that picks the one shown.
#ifndef QUORLEN_MENU_SCREENS_H
#define QUORLEN_MENU_SCREENS_H

#include "raylib.h"

enum MenuScreen {
    SCREEN_MAIN = 0,
    SCREEN_SETTINGS = 1,
    SCREEN_MAP_SELECT = 2,
};

// Written only by PLAY and SETTINGS of the main screen and the two BACK
// buttons; a return from a game finds it as it was left.
extern int currentScreen;

// The label of both BACK buttons (settings and map selection): one text,
// since the two are never drawn in the same frame.
extern const char* const MENU_BACK_LABEL;

// The front-end settings screen (settings_screen.cpp).
void DrawSettingsScreen(Font font);

#endif  // QUORLEN_MENU_SCREENS_H
