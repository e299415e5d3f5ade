// The menu module's names for the four settings and the resolution table, and
// its own file and window functions; the values and the table behind the names
// are the ones the core uses.
#ifndef QUORLEN_MENU_SETTINGS_H
#define QUORLEN_MENU_SETTINGS_H

#include "shared/settings_file.h"

extern int& selectedResolution;  // 0 to 4, default 3
extern bool& fullscreenEnabled;  // default false
extern int& targetFps;           // 30 to 240, default 120
extern bool& showFps;            // default false

constexpr int RES_COUNT = RESOLUTION_OPTION_COUNT;
extern const ResolutionOption (&resolutions)[RES_COUNT];
constexpr const char* MENU_SETTINGS_FILE_PATH = "settings.json";

// The menu's names, table and file as one view for the shared functions.
extern const SettingsCopy menuSettingsCopy;

void SaveMenuSettingsToFile(void);
void LoadMenuSettingsFromFile(void);
void ApplyResolution(int index, bool fullscreen);

#endif  // QUORLEN_MENU_SETTINGS_H
