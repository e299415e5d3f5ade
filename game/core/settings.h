// The core module's names for the four settings and its file and window
// functions (the menu has names and functions of its own over the same values).
#ifndef QUORLEN_CORE_SETTINGS_H
#define QUORLEN_CORE_SETTINGS_H

#include "shared/settings_file.h"

extern int& settingsSelectedResolution;  // 0 to 4, default 3
extern bool& settingsFullscreenEnabled;  // default false
extern int& settingsTargetFps;           // 30 to 240, default 120
extern bool& settingsShowFps;            // default false

extern const ResolutionOption settingsResolutions[];
constexpr int SETTINGS_RES_COUNT = 5;
constexpr const char* SETTINGS_FILE_PATH = "settings.json";

// The core's names, table and file as one view for the shared functions.
extern const SettingsCopy coreSettingsCopy;

void SaveSettingsToFile(void);
void LoadSettingsFromFile(void);
void ApplySettingsResolution(int index, bool fullscreen);

#endif  // QUORLEN_CORE_SETTINGS_H
