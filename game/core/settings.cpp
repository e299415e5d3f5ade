#include "core/settings.h"

int& settingsSelectedResolution = heldSettings.resolutionIndex;
bool& settingsFullscreenEnabled = heldSettings.fullscreen;
int& settingsTargetFps = heldSettings.targetFps;
bool& settingsShowFps = heldSettings.showFps;

const ResolutionOption settingsResolutions[SETTINGS_RES_COUNT] = {
    {1280, 720, "1280x720"},   {1366, 768, "1366x768"},   {1600, 900, "1600x900"},
    {1920, 1080, "1920x1080"}, {2560, 1440, "2560x1440"},
};

const SettingsCopy coreSettingsCopy = {
    &settingsSelectedResolution, &settingsFullscreenEnabled, &settingsTargetFps, &settingsShowFps,
    settingsResolutions,         SETTINGS_RES_COUNT,         SETTINGS_FILE_PATH,
};

void SaveSettingsToFile(void) {
    SaveSettingsCopy(coreSettingsCopy);
}

void LoadSettingsFromFile(void) {
    LoadSettingsCopy(coreSettingsCopy);
}

void ApplySettingsResolution(int index, bool fullscreen) {
    ApplyResolutionOf(coreSettingsCopy, index, fullscreen);
}
