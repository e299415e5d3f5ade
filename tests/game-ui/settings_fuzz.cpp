// libFuzzer target for the settings reader (built with clang): any text leaves
// every setting in its range, and where the text's numbers fit an int the
// reader agrees with the C library's own scan of the file format's patterns.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "shared/settings_file.h"

namespace {

const ResolutionOption TABLE[5] = {
    {1280, 720, "1280x720"},   {1366, 768, "1366x768"},   {1600, 900, "1600x900"},
    {1920, 1080, "1920x1080"}, {2560, 1440, "2560x1440"},
};

bool HasLongDigitRun(const char* text) {
    int run = 0;
    for (; *text; ++text) {
        run = (*text >= '0' && *text <= '9') ? run + 1 : 0;
        if (run > 9) return true;
    }
    return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);  // the reader sees text up to a zero byte
    int index = 3, fps = 120;
    bool fullscreen = false, showFps = false;
    SettingsCopy copy = {&index, &fullscreen, &fps, &showFps, TABLE, 5, "unused.json"};
    ReadSettingsText(copy, text.c_str());
    if (index < 0 || index > 4 || fps < 30 || fps > 240) std::abort();

    if (!HasLongDigitRun(text.c_str())) {
        int refIndex = 3, refFps = 120;
        char fullWord[8] = {}, showWord[8] = {};
        const char* t = text.c_str();
        if (const char* p = strstr(t, "\"resolutionIndex\""))
            sscanf(p, "\"resolutionIndex\"%*[: ]%d", &refIndex);
        if (const char* p = strstr(t, "\"fullscreen\"")) sscanf(p, "\"fullscreen\"%*[: ]%7[a-z]", fullWord);
        if (const char* p = strstr(t, "\"targetFps\"")) sscanf(p, "\"targetFps\"%*[: ]%d", &refFps);
        if (const char* p = strstr(t, "\"showFps\"")) sscanf(p, "\"showFps\"%*[: ]%7[a-z]", showWord);
        int wantIndex = (refIndex >= 0 && refIndex <= 4) ? refIndex : 3;
        int wantFps = (refFps >= 30 && refFps <= 240) ? refFps : 120;
        bool wantFull = fullWord[0] ? strcmp(fullWord, "true") == 0 : false;
        bool wantShow = showWord[0] ? strcmp(showWord, "true") == 0 : false;
        if (index != wantIndex || fps != wantFps || fullscreen != wantFull || showFps != wantShow)
            std::abort();
    }
    return 0;
}
