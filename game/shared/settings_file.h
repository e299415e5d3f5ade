// The settings family: one implementation of the file writer, the reader and
// the window apply, used by the core's copy and by the menu's copy.
#ifndef QUORLEN_SHARED_SETTINGS_FILE_H
#define QUORLEN_SHARED_SETTINGS_FILE_H

struct ResolutionOption {
    int width;
    int height;
    const char* label;
};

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

void SaveSettingsCopy(const SettingsCopy& copy);
void LoadSettingsCopy(const SettingsCopy& copy);
void ApplyResolutionOf(const SettingsCopy& copy, int index, bool fullscreen);

#endif  // QUORLEN_SHARED_SETTINGS_FILE_H
