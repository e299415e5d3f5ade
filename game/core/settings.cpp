#include "core/settings.h"

int& settingsSelectedResolution = heldSettings.resolutionIndex;
bool& settingsFullscreenEnabled = heldSettings.fullscreen;
int& settingsTargetFps = heldSettings.targetFps;
bool& settingsShowFps = heldSettings.showFps;

const ResolutionOption (&settingsResolutions)[SETTINGS_RES_COUNT] = resolutionOptions;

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
