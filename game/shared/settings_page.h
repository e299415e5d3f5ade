// The settings page family: the pause settings page and the front-end settings
// screen lay out, draw and run the same controls in the same order; they
// differ only in the sizes, gaps and text centre of their style and in the
// button, slider, save and apply functions of their module.
#ifndef QUORLEN_SHARED_SETTINGS_PAGE_H
#define QUORLEN_SHARED_SETTINGS_PAGE_H

#include <string>

#include "raylib.h"
#include "shared/settings_file.h"

struct SettingsPageStyle {
    float textCentreOffset;  // texts are centred this far left of the controls' centre line
    float blockLift;         // the block's centre lies this far above the window's middle
    float buttonWidth;
    float buttonHeight;
    float buttonGap;
    float backWidth;
    float backHeight;
    float sliderHeight;
    float sectionGap;   // below the title, the resolution rows and the window-mode pair
    float labelGap;     // below the section labels
    float fpsLabelGap;  // below the frame-rate label
    float sliderGap;    // below the slider
    float showFpsGap;   // below SHOW FPS
    float summaryGap;   // below the summary line
    Vector2 (*measure)(Font font, const char* text, float fontSize, float spacing);
};

// What a page edits and how its module draws, applies and saves.
struct SettingsPageModule {
    const SettingsCopy* copy;
    bool (*drawButton)(Rectangle bounds, Font font, const char* label, bool selected);
    bool (*drawSlider)(Rectangle track, int* value, int minValue, int maxValue);
    void (*apply)(int index, bool fullscreen);
    void (*save)(void);
    const char* backLabel;
};

// The page's texts and sizes, taken before any control acts, so that they show
// the values held at the start of the frame.
struct SettingsPageTexts {
    Vector2 titleSize;
    Vector2 resolutionSize;
    Vector2 modeSize;
    char fpsLabel[64];
    Vector2 fpsSize;
    std::string summary;
    Vector2 summarySize;
    float top;  // y of the title: the block centred, lifted, and never above 20
};

SettingsPageTexts PrepareSettingsPage(Font font, int screenHeight, const SettingsPageStyle& style,
                                      const SettingsCopy& copy);

// Draws the page from `texts` while its controls act as they are drawn.
// Returns true when BACK was clicked (the page has then saved).
bool DrawSettingsPage(Font font, int screenWidth, const SettingsPageTexts& texts,
                      const SettingsPageStyle& style, const SettingsPageModule& module);

#endif  // QUORLEN_SHARED_SETTINGS_PAGE_H
