// The core module's names for the four settings and the resolution table, and
// its file and window functions (the menu has names and functions of its own
// over the same values and table).
#ifndef QUORLEN_CORE_SETTINGS_H
#define QUORLEN_CORE_SETTINGS_H

#include "shared/settings_file.h"

extern int& settingsSelectedResolution;  // 0 to 4, default 3
extern bool& settingsFullscreenEnabled;  // default false
extern int& settingsTargetFps;           // 30 to 240, default 120
extern bool& settingsShowFps;            // default false

constexpr int SETTINGS_RES_COUNT = RESOLUTION_OPTION_COUNT;
extern const ResolutionOption (&settingsResolutions)[SETTINGS_RES_COUNT];
constexpr const char* SETTINGS_FILE_PATH = "settings.json";

// The core's names, table and file as one view for the shared functions.
extern const SettingsCopy coreSettingsCopy;

void SaveSettingsToFile(void);
void LoadSettingsFromFile(void);
void ApplySettingsResolution(int index, bool fullscreen);

#endif  // QUORLEN_CORE_SETTINGS_H
