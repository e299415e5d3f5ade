// The pause screen and the pause settings page. The main loop owns the state
// changes, music and cursor; these functions lay out, draw and report clicks.
#ifndef QUORLEN_CORE_PAUSE_H
#define QUORLEN_CORE_PAUSE_H

#include "raylib.h"

struct PauseButtons {
    Rectangle resume;
    Rectangle settings;
    Rectangle leave;
    bool resumeHovered;
    bool settingsHovered;
    bool leaveHovered;
};

// Reads the pointer once and computes the three buttons and their hover flags
// for a screen of the given size.
PauseButtons LayoutPauseScreen(int screenWidth, int screenHeight);

// Draws the veil, "PAUSED" and the three buttons over the level, inside the
// frame's drawing and after the 3D pass.
void DrawPauseOverlay(const PauseButtons& buttons, Font font, int screenWidth, int screenHeight);

// One whole pause-settings frame: prepares its texts, opens the drawing frame,
// draws the page while its controls act (applying and saving the core copy),
// and presents it. Returns true when BACK was clicked (the settings have then
// been saved; the caller returns to the pause screen from the next frame).
bool RunPauseSettingsPage(Font font, int screenWidth, int screenHeight);

#endif  // QUORLEN_CORE_PAUSE_H
