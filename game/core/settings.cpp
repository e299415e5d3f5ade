#include "core/settings.h"

int settingsSelectedResolution = 3;
bool settingsFullscreenEnabled = false;
int settingsTargetFps = 120;
bool settingsShowFps = false;

const ResolutionOption settingsResolutions[SETTINGS_RES_COUNT] = {
    {1280, 720, "1280x720"},   {1366, 768, "1366x768"},   {1600, 900, "1600x900"},
    {1920, 1080, "1920x1080"}, {2560, 1440, "2560x1440"},
};

static const SettingsCopy coreSettings = {
    &settingsSelectedResolution, &settingsFullscreenEnabled, &settingsTargetFps, &settingsShowFps,
    settingsResolutions,         SETTINGS_RES_COUNT,         SETTINGS_FILE_PATH,
};

void SaveSettingsToFile(void) {
    SaveSettingsCopy(coreSettings);
}

void LoadSettingsFromFile(void) {
    LoadSettingsCopy(coreSettings);
}

void ApplySettingsResolution(int index, bool fullscreen) {
    ApplyResolutionOf(coreSettings, index, fullscreen);
}
