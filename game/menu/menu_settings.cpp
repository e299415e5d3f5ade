#include "menu/menu_settings.h"

int& selectedResolution = heldSettings.resolutionIndex;
bool& fullscreenEnabled = heldSettings.fullscreen;
int& targetFps = heldSettings.targetFps;
bool& showFps = heldSettings.showFps;

const ResolutionOption resolutions[RES_COUNT] = {
    {1280, 720, "1280x720"},   {1366, 768, "1366x768"},   {1600, 900, "1600x900"},
    {1920, 1080, "1920x1080"}, {2560, 1440, "2560x1440"},
};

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
