#include "shared/settings_page.h"

#include <cstdio>

namespace {

constexpr Color WHITE_COLOUR = {255, 255, 255, 255};
constexpr Color LABEL_COLOUR = {150, 150, 150, 255};
constexpr Color SUMMARY_COLOUR = {180, 180, 180, 255};
constexpr float TEXT_SPACING = 2.0f;

// Two label objects: the menu's hover sound knows a button by its label's
// address, so a flip of the toggle counts as entering it again.
constexpr const char* SHOW_FPS_ON_LABEL = "SHOW FPS: ON";
constexpr const char* SHOW_FPS_OFF_LABEL = "SHOW FPS: OFF";

void DrawCentred(Font font, const char* text, Vector2 size, float centreX, float y, float fontSize,
                 Color colour) {
    DrawTextEx(font, text, Vector2{centreX - size.x / 2.0f, y}, fontSize, TEXT_SPACING, colour);
}

}  // namespace

SettingsPageTexts PrepareSettingsPage(Font font, int screenHeight, const SettingsPageStyle& style,
                                      const SettingsCopy& copy) {
    SettingsPageTexts texts;
    texts.titleSize = style.measure(font, "SETTINGS", 40.0f, TEXT_SPACING);
    texts.resolutionSize = style.measure(font, "RESOLUTION", 20.0f, TEXT_SPACING);
    texts.modeSize = style.measure(font, "WINDOW MODE", 20.0f, TEXT_SPACING);
    snprintf(texts.fpsLabel, sizeof texts.fpsLabel, "TARGET FPS: %d", *copy.targetFps);
    texts.fpsSize = style.measure(font, texts.fpsLabel, 20.0f, TEXT_SPACING);
    texts.summary = SettingsSummary(copy.resolutions[*copy.resolutionIndex].label, *copy.fullscreen,
                                    *copy.targetFps, *copy.showFps);
    texts.summarySize = style.measure(font, texts.summary.c_str(), 16.0f, TEXT_SPACING);

    // From the top of the title to the bottom of BACK, in drawing order.
    const float resolutionRows = 2 * style.buttonHeight + style.buttonGap;
    float blockHeight = texts.titleSize.y + style.sectionGap + texts.resolutionSize.y + style.labelGap +
                        resolutionRows + style.sectionGap + texts.modeSize.y + style.labelGap +
                        style.buttonHeight + style.sectionGap + texts.fpsSize.y + style.fpsLabelGap +
                        style.sliderHeight + style.sliderGap + style.buttonHeight + style.showFpsGap +
                        texts.summarySize.y + style.summaryGap + style.backHeight;
    texts.top = static_cast<float>(screenHeight) / 2.0f - blockHeight / 2.0f - style.blockLift;
    if (texts.top < 20.0f) texts.top = 20.0f;
    return texts;
}

bool DrawSettingsPage(Font font, int screenWidth, const SettingsPageTexts& texts,
                      const SettingsPageStyle& style, const SettingsPageModule& module) {
    const SettingsCopy& copy = *module.copy;
    const float centreX = static_cast<float>(screenWidth) / 2.0f;
    const float textX = centreX - style.textCentreOffset;
    const float step = style.buttonWidth + style.buttonGap;
    const float pairLeft = centreX - (2 * style.buttonWidth + style.buttonGap) / 2.0f;
    float y = texts.top;

    DrawCentred(font, "SETTINGS", texts.titleSize, textX, y, 40.0f, WHITE_COLOUR);
    y += texts.titleSize.y + style.sectionGap;
    DrawCentred(font, "RESOLUTION", texts.resolutionSize, textX, y, 20.0f, LABEL_COLOUR);
    y += texts.resolutionSize.y + style.labelGap;

    // Three buttons in the first row, the rest in the second.
    auto resolutionButton = [&](int i, float x) {
        if (module.drawButton(Rectangle{x, y, style.buttonWidth, style.buttonHeight}, font,
                              copy.resolutions[i].label, i == *copy.resolutionIndex)) {
            *copy.resolutionIndex = i;
            module.apply(i, *copy.fullscreen);
            module.save();
        }
    };
    const float firstRowLeft = centreX - (3 * style.buttonWidth + 2 * style.buttonGap) / 2.0f;
    for (int i = 0; i < 3 && i < copy.resolutionCount; ++i) resolutionButton(i, firstRowLeft + i * step);
    y += style.buttonHeight + style.buttonGap;
    for (int i = 3; i < copy.resolutionCount; ++i) resolutionButton(i, pairLeft + (i - 3) * step);
    y += style.buttonHeight + style.sectionGap;

    DrawCentred(font, "WINDOW MODE", texts.modeSize, textX, y, 20.0f, LABEL_COLOUR);
    y += texts.modeSize.y + style.labelGap;
    for (bool fullscreen : {false, true}) {
        Rectangle bounds = {pairLeft + (fullscreen ? step : 0.0f), y, style.buttonWidth, style.buttonHeight};
        // FULLSCREEN's selection is read after WINDOWED has acted.
        if (module.drawButton(bounds, font, fullscreen ? "FULLSCREEN" : "WINDOWED",
                              *copy.fullscreen == fullscreen)) {
            *copy.fullscreen = fullscreen;
            module.apply(*copy.resolutionIndex, fullscreen);
            module.save();
        }
    }
    y += style.buttonHeight + style.sectionGap;

    DrawCentred(font, texts.fpsLabel, texts.fpsSize, textX, y, 20.0f, LABEL_COLOUR);
    y += texts.fpsSize.y + style.fpsLabelGap;
    if (module.drawSlider(Rectangle{pairLeft, y, 2 * style.buttonWidth + style.buttonGap, style.sliderHeight},
                          copy.targetFps, SETTINGS_MIN_FPS, SETTINGS_MAX_FPS)) {
        SetTargetFPS(*copy.targetFps);
    }
    if (IsMouseButtonReleased(MOUSE_BUTTON_LEFT)) module.save();  // also ends a drag's edit
    y += style.sliderHeight + style.sliderGap;

    if (module.drawButton(
            Rectangle{centreX - style.buttonWidth / 2.0f, y, style.buttonWidth, style.buttonHeight}, font,
            *copy.showFps ? SHOW_FPS_ON_LABEL : SHOW_FPS_OFF_LABEL, *copy.showFps)) {
        *copy.showFps = !*copy.showFps;
        module.save();
    }
    y += style.buttonHeight + style.showFpsGap;

    DrawCentred(font, texts.summary.c_str(), texts.summarySize, textX, y, 16.0f, SUMMARY_COLOUR);
    y += texts.summarySize.y + style.summaryGap;

    if (module.drawButton(Rectangle{centreX - style.backWidth / 2.0f, y, style.backWidth, style.backHeight},
                          font, module.backLabel, false)) {
        module.save();
        return true;
    }
    return false;
}
