#include "menu/menu_settings.h"

int& selectedResolution = heldSettings.resolutionIndex;
bool& fullscreenEnabled = heldSettings.fullscreen;
int& targetFps = heldSettings.targetFps;
bool& showFps = heldSettings.showFps;

const ResolutionOption (&resolutions)[RES_COUNT] = resolutionOptions;

const SettingsCopy menuSettingsCopy = {
    &selectedResolution, &fullscreenEnabled,      &targetFps, &showFps, resolutions,
    RES_COUNT,           MENU_SETTINGS_FILE_PATH,
};

void SaveMenuSettingsToFile(void) {
    SaveSettingsCopy(menuSettingsCopy);
}

void LoadMenuSettingsFromFile(void) {
    LoadSettingsCopy(menuSettingsCopy);
}

void ApplyResolution(int index, bool fullscreen) {
    ApplyResolutionOf(menuSettingsCopy, index, fullscreen);
}
