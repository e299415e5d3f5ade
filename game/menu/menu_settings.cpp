#include "menu/menu_settings.h"

int selectedResolution = 3;
bool fullscreenEnabled = false;
int targetFps = 120;
bool showFps = false;

const ResolutionOption resolutions[RES_COUNT] = {
    {1280, 720, "1280x720"},   {1366, 768, "1366x768"},   {1600, 900, "1600x900"},
    {1920, 1080, "1920x1080"}, {2560, 1440, "2560x1440"},
};

static const SettingsCopy menuSettings = {
    &selectedResolution, &fullscreenEnabled,      &targetFps, &showFps, resolutions,
    RES_COUNT,           MENU_SETTINGS_FILE_PATH,
};

void SaveMenuSettingsToFile(void) {
    SaveSettingsCopy(menuSettings);
}

void LoadMenuSettingsFromFile(void) {
    LoadSettingsCopy(menuSettings);
}

void ApplyResolution(int index, bool fullscreen) {
    ApplyResolutionOf(menuSettings, index, fullscreen);
}
