// The front-end settings screen: edits, applies and saves the menu's copy.
#include <cstdio>
#include <string>

#include "menu/menu_settings.h"
#include "menu/screens.h"
#include "menu/widgets.h"

namespace {

constexpr Color WHITE_COLOUR = {255, 255, 255, 255};
constexpr Color LABEL_COLOUR = {150, 150, 150, 255};
constexpr Color SUMMARY_COLOUR = {180, 180, 180, 255};
constexpr float TEXT_SPACING = 2.0f;

constexpr float BUTTON_WIDTH = 220.0f;
constexpr float BUTTON_HEIGHT = 46.0f;
constexpr float BUTTON_STEP = 236.0f;  // width and gap of 16
constexpr float SLIDER_WIDTH = 456.0f;
constexpr float SLIDER_HEIGHT = 26.0f;
constexpr float BACK_WIDTH = 260.0f;

// Two label objects: the hover sound knows a button by its label's address,
// so a flip of the toggle counts as entering it again.
constexpr const char* SHOW_FPS_ON_LABEL = "SHOW FPS: ON";
constexpr const char* SHOW_FPS_OFF_LABEL = "SHOW FPS: OFF";

void DrawCentred(Font font, const char* text, Vector2 size, float centreX, float y, float fontSize,
                 Color colour) {
    DrawTextEx(font, text, Vector2{centreX - size.x / 2.0f, y}, fontSize, TEXT_SPACING, colour);
}

}  // namespace

void DrawSettingsScreen(Font font) {
    int sw = GetScreenWidth();
    int sh = GetScreenHeight();
    DrawRectangle(0, 0, sw, sh, Color{0, 0, 0, 165});
    float centreX = static_cast<float>(sw) / 2.0f;

    // Texts show the values held at the start of the frame.
    Vector2 titleSize = MeasureTextSafe(font, "SETTINGS", 40.0f, TEXT_SPACING);
    Vector2 resSize = MeasureTextSafe(font, "RESOLUTION", 20.0f, TEXT_SPACING);
    Vector2 modeSize = MeasureTextSafe(font, "WINDOW MODE", 20.0f, TEXT_SPACING);
    char fpsLabel[64];
    snprintf(fpsLabel, sizeof fpsLabel, "TARGET FPS: %d", targetFps);
    Vector2 fpsSize = MeasureTextSafe(font, fpsLabel, 20.0f, TEXT_SPACING);
    std::string summary =
        SettingsSummary(resolutions[selectedResolution].label, fullscreenEnabled, targetFps, showFps);
    Vector2 sumSize = MeasureTextSafe(font, summary.c_str(), 16.0f, TEXT_SPACING);

    float blockHeight = titleSize.y + 40 + resSize.y + 15 + 108 + 40 + modeSize.y + 15 + 46 + 40 + fpsSize.y +
                        12 + 26 + 24 + 46 + 24 + sumSize.y + 50 + 46;
    float y = static_cast<float>(sh) / 2.0f - blockHeight / 2.0f - 20.0f;
    if (y < 20.0f) y = 20.0f;

    DrawCentred(font, "SETTINGS", titleSize, centreX, y, 40.0f, WHITE_COLOUR);
    y += titleSize.y + 40;
    DrawCentred(font, "RESOLUTION", resSize, centreX, y, 20.0f, LABEL_COLOUR);
    y += resSize.y + 15;

    for (int i = 0; i < 3 && i < RES_COUNT; ++i) {
        Rectangle bounds = {centreX - 346.0f + i * BUTTON_STEP, y, BUTTON_WIDTH, BUTTON_HEIGHT};
        if (DrawMenuButton(bounds, font, resolutions[i].label, i == selectedResolution)) {
            selectedResolution = i;
            ApplyResolution(i, fullscreenEnabled);
            SaveMenuSettingsToFile();
        }
    }
    y += BUTTON_HEIGHT + 16;
    for (int i = 3; i < RES_COUNT; ++i) {
        Rectangle bounds = {centreX - 228.0f + (i - 3) * BUTTON_STEP, y, BUTTON_WIDTH, BUTTON_HEIGHT};
        if (DrawMenuButton(bounds, font, resolutions[i].label, i == selectedResolution)) {
            selectedResolution = i;
            ApplyResolution(i, fullscreenEnabled);
            SaveMenuSettingsToFile();
        }
    }
    y += BUTTON_HEIGHT + 40;

    DrawCentred(font, "WINDOW MODE", modeSize, centreX, y, 20.0f, LABEL_COLOUR);
    y += modeSize.y + 15;
    if (DrawMenuButton(Rectangle{centreX - 228.0f, y, BUTTON_WIDTH, BUTTON_HEIGHT}, font, "WINDOWED",
                       !fullscreenEnabled)) {
        fullscreenEnabled = false;
        ApplyResolution(selectedResolution, false);
        SaveMenuSettingsToFile();
    }
    if (DrawMenuButton(Rectangle{centreX - 228.0f + BUTTON_STEP, y, BUTTON_WIDTH, BUTTON_HEIGHT}, font,
                       "FULLSCREEN", fullscreenEnabled)) {
        fullscreenEnabled = true;
        ApplyResolution(selectedResolution, true);
        SaveMenuSettingsToFile();
    }
    y += BUTTON_HEIGHT + 40;

    DrawCentred(font, fpsLabel, fpsSize, centreX, y, 20.0f, LABEL_COLOUR);
    y += fpsSize.y + 12;
    if (DrawFpsSlider(Rectangle{centreX - 228.0f, y, SLIDER_WIDTH, SLIDER_HEIGHT}, &targetFps,
                      SETTINGS_MIN_FPS, SETTINGS_MAX_FPS)) {
        SetTargetFPS(targetFps);
    }
    if (IsMouseButtonReleased(MOUSE_BUTTON_LEFT)) SaveMenuSettingsToFile();  // also ends a drag's edit
    y += SLIDER_HEIGHT + 24;

    const char* showFpsLabel = showFps ? SHOW_FPS_ON_LABEL : SHOW_FPS_OFF_LABEL;
    if (DrawMenuButton(Rectangle{centreX - 110.0f, y, BUTTON_WIDTH, BUTTON_HEIGHT}, font, showFpsLabel,
                       showFps)) {
        showFps = !showFps;
        SaveMenuSettingsToFile();
    }
    y += BUTTON_HEIGHT + 24;

    DrawCentred(font, summary.c_str(), sumSize, centreX, y, 16.0f, SUMMARY_COLOUR);
    y += sumSize.y + 50;

    if (DrawMenuButton(Rectangle{centreX - BACK_WIDTH / 2.0f, y, BACK_WIDTH, BUTTON_HEIGHT}, font,
                       MENU_BACK_LABEL, false)) {
        SaveMenuSettingsToFile();
        currentScreen = SCREEN_MAIN;
    }
}
