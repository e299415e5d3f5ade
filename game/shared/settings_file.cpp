#include "shared/settings_file.h"

#include <cstdio>
#include <cstring>

#include "raylib.h"

const ResolutionOption resolutionOptions[RESOLUTION_OPTION_COUNT] = {
    {1280, 720, "1280x720"},   {1366, 768, "1366x768"},   {1600, 900, "1600x900"},
    {1920, 1080, "1920x1080"}, {2560, 1440, "2560x1440"},
};

SettingsValues heldSettings;

namespace {

constexpr const char* SETTINGS_FORMAT =
    "{\n  \"resolutionIndex\": %d,\n  \"fullscreen\": %s,\n  \"targetFps\": %d,\n  \"showFps\": %s\n}\n";

constexpr int WORD_CAPACITY = 8;  // seven letters and the terminating zero

const char* FlagWord(bool flag) {
    return flag ? "true" : "false";
}

// The text right after the key's separator (one or more colons or spaces),
// or null when the key is absent or no separator follows it.
const char* ValueAfterKey(const char* text, const char* quotedKey) {
    const char* found = strstr(text, quotedKey);
    if (found == nullptr) return nullptr;
    const char* p = found + strlen(quotedKey);
    const char* separatorStart = p;
    while (*p == ':' || *p == ' ') ++p;
    return p == separatorStart ? nullptr : p;
}

bool IsScanSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// Reads a signed decimal as %d does (leading white space of any kind, an
// optional sign, one or more digits). Digits beyond what an int holds saturate
// far outside every accepted range instead of overflowing.
bool ScanDecimal(const char* p, long long* value) {
    constexpr long long SATURATED = 10'000'000'000LL;
    while (IsScanSpace(*p)) ++p;
    bool negative = false;
    if (*p == '+' || *p == '-') negative = (*p++ == '-');
    if (*p < '0' || *p > '9') return false;
    long long magnitude = 0;
    for (; *p >= '0' && *p <= '9'; ++p) {
        if (magnitude < SATURATED) magnitude = magnitude * 10 + (*p - '0');
    }
    *value = negative ? -magnitude : magnitude;
    return true;
}

// Copies one to seven lower-case letters, as %7[a-z] does.
void ScanWord(const char* p, char* word) {
    int length = 0;
    while (length < WORD_CAPACITY - 1 && p[length] >= 'a' && p[length] <= 'z') {
        word[length] = p[length];
        ++length;
    }
    word[length] = '\0';
}

void TakeNumber(const char* text, const char* quotedKey, int* setting, long long low, long long high) {
    const char* value = ValueAfterKey(text, quotedKey);
    long long number = 0;
    if (value != nullptr && ScanDecimal(value, &number) && number >= low && number <= high) {
        *setting = static_cast<int>(number);
    }
}

void TakeFlag(const char* text, const char* quotedKey, bool* setting) {
    const char* value = ValueAfterKey(text, quotedKey);
    if (value == nullptr) return;
    char word[WORD_CAPACITY] = {};
    ScanWord(value, word);
    if (word[0] != '\0') *setting = strcmp(word, "true") == 0;
}

}  // namespace

void FormatSettingsText(const SettingsCopy& copy, char* text) {
    snprintf(text, SETTINGS_TEXT_CAPACITY, SETTINGS_FORMAT, *copy.resolutionIndex, FlagWord(*copy.fullscreen),
             *copy.targetFps, FlagWord(*copy.showFps));
}

void SaveSettingsCopy(const SettingsCopy& copy) {
    char text[SETTINGS_TEXT_CAPACITY];
    FormatSettingsText(copy, text);
    SaveFileText(copy.filePath, text);  // a failed write is retried by the next save
}

void ReadSettingsText(const SettingsCopy& copy, const char* text) {
    TakeNumber(text, "\"resolutionIndex\"", copy.resolutionIndex, 0, copy.resolutionCount - 1);
    TakeFlag(text, "\"fullscreen\"", copy.fullscreen);
    TakeNumber(text, "\"targetFps\"", copy.targetFps, SETTINGS_MIN_FPS, SETTINGS_MAX_FPS);
    TakeFlag(text, "\"showFps\"", copy.showFps);
}

void LoadSettingsCopy(const SettingsCopy& copy) {
    if (!FileExists(copy.filePath)) return;
    char* text = LoadFileText(copy.filePath);
    if (text == nullptr) return;
    ReadSettingsText(copy, text);
    UnloadFileText(text);
}

void ApplyResolutionOf(const SettingsCopy& copy, int index, bool fullscreen) {
    if (index < 0 || index > copy.resolutionCount - 1) return;
    const ResolutionOption& row = copy.resolutions[index];
    if (fullscreen) {
        // The window takes the monitor's size before it switches, so the row plays no part.
        int monitor = GetCurrentMonitor();
        int monitorWidth = GetMonitorWidth(monitor);
        int monitorHeight = GetMonitorHeight(monitor);
        if (!IsWindowFullscreen()) {
            SetWindowSize(monitorWidth, monitorHeight);
            ToggleFullscreen();
        }
        return;
    }
    if (IsWindowFullscreen()) ToggleFullscreen();
    SetWindowSize(row.width, row.height);
    int monitor = GetCurrentMonitor();  // asked after the resize: the window may have moved
    int monitorWidth = GetMonitorWidth(monitor);
    int monitorHeight = GetMonitorHeight(monitor);
    SetWindowPosition((monitorWidth - row.width) / 2, (monitorHeight - row.height) / 2);
}

std::string SettingsSummary(const char* resolutionLabel, bool fullscreen, int targetFps, bool showFps) {
    std::string summary = "Current: ";
    summary += resolutionLabel;
    summary += fullscreen ? "  |  Fullscreen" : "  |  Windowed";
    summary += "  |  ";
    summary += std::to_string(targetFps);
    summary += " FPS";
    summary += showFps ? "  |  FPS counter ON" : "  |  FPS counter OFF";
    return summary;
}
