// The settings family: one implementation of the file writer, the reader and
// the window apply, used through the core's and the menu's SettingsCopy.
#ifndef QUORLEN_SHARED_SETTINGS_FILE_H
#define QUORLEN_SHARED_SETTINGS_FILE_H

#include <string>

struct ResolutionOption {
    int width;
    int height;
    const char* label;
};

// The window sizes both modules offer. The two modules' index names are one
// value (heldSettings), so their table names are this one table.
constexpr int RESOLUTION_OPTION_COUNT = 5;
extern const ResolutionOption resolutionOptions[RESOLUTION_OPTION_COUNT];

// One copy of the four settings: where its values live, its table and its file.
struct SettingsCopy {
    int* resolutionIndex;
    bool* fullscreen;
    int* targetFps;
    bool* showFps;
    const ResolutionOption* resolutions;
    int resolutionCount;
    const char* filePath;
};

// The values behind both modules' names for the four settings. The core and
// the menu each read, apply and write them through their own functions, but
// they hold one set, so what either settings page last wrote is what the game
// plays with, shows on the other page and saves at shut-down.
struct SettingsValues {
    int resolutionIndex = 3;  // 0 to 4
    bool fullscreen = false;
    int targetFps = 120;  // 30 to 240
    bool showFps = false;
};
extern SettingsValues heldSettings;

constexpr int SETTINGS_MIN_FPS = 30;
constexpr int SETTINGS_MAX_FPS = 240;
constexpr int SETTINGS_TEXT_CAPACITY = 256;

void SaveSettingsCopy(const SettingsCopy& copy);
void LoadSettingsCopy(const SettingsCopy& copy);
void ApplyResolutionOf(const SettingsCopy& copy, int index, bool fullscreen);

// The file's text for the copy's values, into a buffer of SETTINGS_TEXT_CAPACITY.
void FormatSettingsText(const SettingsCopy& copy, char* text);
// Takes over every valid value that the text holds; the rest stays as it was.
void ReadSettingsText(const SettingsCopy& copy, const char* text);

// The settings pages' summary line, e.g.
// "Current: 1920x1080  |  Windowed  |  120 FPS  |  FPS counter OFF".
std::string SettingsSummary(const char* resolutionLabel, bool fullscreen, int targetFps, bool showFps);

#endif  // QUORLEN_SHARED_SETTINGS_FILE_H
