// The front-end menu module: the only two functions the core calls.
#ifndef QUORLEN_MENU_H
#define QUORLEN_MENU_H

#include "raylib.h"

enum MenuResult {
    MENU_RESULT_NONE = 0,
    MENU_RESULT_START_MAP = 1,
    MENU_RESULT_EXIT = 2,
};

// Runs and presents one whole menu frame (it opens and closes the drawing
// frame itself). The flag is accepted and not used.
int UpdateAndDrawMenu(Font font, bool firstVisit);

// The menu's 512-byte path buffer: at most 511 characters, empty until a map
// is chosen, never null, valid for the whole run.
char* GetSelectedMapPath(void);

#endif  // QUORLEN_MENU_H
