// The pause screen and the pause settings page (the core's copy of the settings).
#include "core/pause.h"

#include <cstdio>
#include <string>

#include "core/settings.h"
#include "shared/slider.h"

namespace {

constexpr Color WHITE_COLOUR = {255, 255, 255, 255};
constexpr Color LABEL_COLOUR = {150, 150, 150, 255};
constexpr Color SUMMARY_COLOUR = {180, 180, 180, 255};
constexpr float TEXT_SPACING = 2.0f;

constexpr float PAUSE_BUTTON_WIDTH = 220.0f;
constexpr float PAUSE_BUTTON_HEIGHT = 45.0f;
constexpr float PAUSE_BUTTON_STEP = 60.0f;

constexpr float PAGE_BUTTON_WIDTH = 200.0f;
constexpr float PAGE_BUTTON_HEIGHT = 44.0f;
constexpr float PAGE_BUTTON_STEP = 214.0f;  // width and gap of 14
constexpr float PAGE_SLIDER_WIDTH = 414.0f;
constexpr float PAGE_SLIDER_HEIGHT = 26.0f;
constexpr float PAGE_BACK_HEIGHT = 46.0f;

// The core's member of the slider family: its own fill and drag flag.
bool DrawFpsSlider(Rectangle track, int* value, int minValue, int maxValue) {
    static bool dragging = false;
    return DrawSliderWith(track, value, minValue, maxValue, Color{10, 10, 10, 110}, &dragging);
}

// The settings page's button: no sound and no memory between calls.
bool DrawSettingsButton(Rectangle bounds, Font font, const char* text, bool selected) {
    bool hovered = CheckCollisionPointRec(GetMousePosition(), bounds);
    bool bright = hovered || selected;
    DrawRectangleRec(bounds, hovered ? Color{30, 30, 30, 130} : Color{10, 10, 10, 110});
    DrawRectangleLinesEx(bounds, 1.5f, bright ? WHITE_COLOUR : Color{90, 90, 90, 255});
    Vector2 size = MeasureTextEx(font, text, 18.0f, TEXT_SPACING);
    if (size.x <= 0.0f) size.x = static_cast<float>(MeasureText(text, 18));
    if (size.y <= 0.0f) size.y = 18.0f;
    Vector2 position = {bounds.x + (bounds.width - size.x) / 2.0f,
                        bounds.y + (bounds.height - size.y) / 2.0f};
    DrawTextEx(font, text, position, 18.0f, TEXT_SPACING, bright ? WHITE_COLOUR : LABEL_COLOUR);
    return hovered && IsMouseButtonPressed(MOUSE_BUTTON_LEFT);
}

void DrawPauseButton(Rectangle bounds, bool hovered, Font font, const char* label, float labelOffset) {
    DrawRectangleRec(bounds, hovered ? Color{80, 80, 80, 255} : Color{45, 45, 60, 255});
    DrawRectangleLinesEx(bounds, 2.0f, WHITE_COLOUR);
    DrawTextEx(font, label, Vector2{bounds.x + labelOffset, bounds.y + 12.0f}, 20.0f, TEXT_SPACING,
               WHITE_COLOUR);
}

void ChooseResolution(int index) {
    settingsSelectedResolution = index;
    ApplySettingsResolution(index, settingsFullscreenEnabled);
    SaveSettingsToFile();
}

void ChooseWindowMode(bool fullscreen) {
    settingsFullscreenEnabled = fullscreen;
    ApplySettingsResolution(settingsSelectedResolution, fullscreen);
    SaveSettingsToFile();
}

}  // namespace

PauseButtons LayoutPauseScreen(int screenWidth, int screenHeight) {
    Vector2 pointer = GetMousePosition();
    float x = static_cast<float>(screenWidth / 2 - 110);
    float y0 = static_cast<float>(screenHeight / 2 - 100);
    PauseButtons buttons;
    buttons.resume = Rectangle{x, y0, PAUSE_BUTTON_WIDTH, PAUSE_BUTTON_HEIGHT};
    buttons.settings = Rectangle{x, y0 + PAUSE_BUTTON_STEP, PAUSE_BUTTON_WIDTH, PAUSE_BUTTON_HEIGHT};
    buttons.leave = Rectangle{x, y0 + 2 * PAUSE_BUTTON_STEP, PAUSE_BUTTON_WIDTH, PAUSE_BUTTON_HEIGHT};
    buttons.resumeHovered = CheckCollisionPointRec(pointer, buttons.resume);
    buttons.settingsHovered = CheckCollisionPointRec(pointer, buttons.settings);
    buttons.leaveHovered = CheckCollisionPointRec(pointer, buttons.leave);
    return buttons;
}

void DrawPauseOverlay(const PauseButtons& buttons, Font font, int screenWidth, int screenHeight) {
    DrawRectangle(0, 0, screenWidth, screenHeight, Fade(Color{0, 0, 0, 255}, 0.7f));
    DrawTextEx(font, "PAUSED", Vector2{static_cast<float>(screenWidth / 2 - 60), buttons.resume.y - 60.0f},
               28.0f, TEXT_SPACING, WHITE_COLOUR);
    DrawPauseButton(buttons.resume, buttons.resumeHovered, font, "RESUME", 65.0f);
    DrawPauseButton(buttons.settings, buttons.settingsHovered, font, "SETTINGS", 55.0f);
    DrawPauseButton(buttons.leave, buttons.leaveHovered, font, "LEAVE", 72.0f);
}

bool RunPauseSettingsPage(Font font, int screenWidth, int screenHeight) {
    float centreX = static_cast<float>(screenWidth) / 2.0f;
    float textX = centreX - 60.0f;  // texts are centred 60 pixels left of the controls

    // Texts show the values held at the start of the frame. The page takes the
    // font's measures as they are: a font that measures nothing leaves its texts
    // uncentred and their heights out of the layout.
    Vector2 titleSize = MeasureTextEx(font, "SETTINGS", 40.0f, TEXT_SPACING);
    Vector2 resSize = MeasureTextEx(font, "RESOLUTION", 20.0f, TEXT_SPACING);
    Vector2 modeSize = MeasureTextEx(font, "WINDOW MODE", 20.0f, TEXT_SPACING);
    char fpsLabel[64];
    snprintf(fpsLabel, sizeof fpsLabel, "TARGET FPS: %d", settingsTargetFps);
    Vector2 fpsSize = MeasureTextEx(font, fpsLabel, 20.0f, TEXT_SPACING);
    std::string summary = SettingsSummary(settingsResolutions[settingsSelectedResolution].label,
                                          settingsFullscreenEnabled, settingsTargetFps, settingsShowFps);
    Vector2 sumSize = MeasureTextEx(font, summary.c_str(), 16.0f, TEXT_SPACING);

    float blockHeight = titleSize.y + 30 + resSize.y + 12 + 102 + 30 + modeSize.y + 12 + 44 + 30 + fpsSize.y +
                        10 + 26 + 20 + 44 + 30 + sumSize.y + 30 + 46;
    float y = static_cast<float>(screenHeight) / 2.0f - blockHeight / 2.0f - 30.0f;
    if (y < 20.0f) y = 20.0f;

    bool backClicked = false;
    BeginDrawing();
    ClearBackground(Color{20, 20, 30, 255});

    DrawTextEx(font, "SETTINGS", Vector2{textX - titleSize.x / 2.0f, y}, 40.0f, TEXT_SPACING, WHITE_COLOUR);
    y += titleSize.y + 30;
    DrawTextEx(font, "RESOLUTION", Vector2{textX - resSize.x / 2.0f, y}, 20.0f, TEXT_SPACING, LABEL_COLOUR);
    y += resSize.y + 12;

    for (int i = 0; i < 3 && i < SETTINGS_RES_COUNT; ++i) {
        Rectangle bounds = {centreX - 314.0f + i * PAGE_BUTTON_STEP, y, PAGE_BUTTON_WIDTH,
                            PAGE_BUTTON_HEIGHT};
        if (DrawSettingsButton(bounds, font, settingsResolutions[i].label, i == settingsSelectedResolution)) {
            ChooseResolution(i);
        }
    }
    y += PAGE_BUTTON_HEIGHT + 14;
    for (int i = 3; i < SETTINGS_RES_COUNT; ++i) {
        Rectangle bounds = {centreX - 207.0f + (i - 3) * PAGE_BUTTON_STEP, y, PAGE_BUTTON_WIDTH,
                            PAGE_BUTTON_HEIGHT};
        if (DrawSettingsButton(bounds, font, settingsResolutions[i].label, i == settingsSelectedResolution)) {
            ChooseResolution(i);
        }
    }
    y += PAGE_BUTTON_HEIGHT + 30;

    DrawTextEx(font, "WINDOW MODE", Vector2{textX - modeSize.x / 2.0f, y}, 20.0f, TEXT_SPACING, LABEL_COLOUR);
    y += modeSize.y + 12;
    if (DrawSettingsButton(Rectangle{centreX - 207.0f, y, PAGE_BUTTON_WIDTH, PAGE_BUTTON_HEIGHT}, font,
                           "WINDOWED", !settingsFullscreenEnabled)) {
        ChooseWindowMode(false);
    }
    if (DrawSettingsButton(
            Rectangle{centreX - 207.0f + PAGE_BUTTON_STEP, y, PAGE_BUTTON_WIDTH, PAGE_BUTTON_HEIGHT}, font,
            "FULLSCREEN", settingsFullscreenEnabled)) {
        ChooseWindowMode(true);
    }
    y += PAGE_BUTTON_HEIGHT + 30;

    DrawTextEx(font, fpsLabel, Vector2{textX - fpsSize.x / 2.0f, y}, 20.0f, TEXT_SPACING, LABEL_COLOUR);
    y += fpsSize.y + 10;
    if (DrawFpsSlider(Rectangle{centreX - 207.0f, y, PAGE_SLIDER_WIDTH, PAGE_SLIDER_HEIGHT},
                      &settingsTargetFps, SETTINGS_MIN_FPS, SETTINGS_MAX_FPS)) {
        SetTargetFPS(settingsTargetFps);
    }
    if (IsMouseButtonReleased(MOUSE_BUTTON_LEFT)) SaveSettingsToFile();  // also ends a drag's edit
    y += PAGE_SLIDER_HEIGHT + 20;

    if (DrawSettingsButton(Rectangle{centreX - 100.0f, y, PAGE_BUTTON_WIDTH, PAGE_BUTTON_HEIGHT}, font,
                           settingsShowFps ? "SHOW FPS: ON" : "SHOW FPS: OFF", settingsShowFps)) {
        settingsShowFps = !settingsShowFps;
        SaveSettingsToFile();
    }
    y += PAGE_BUTTON_HEIGHT + 30;

    DrawTextEx(font, summary.c_str(), Vector2{textX - sumSize.x / 2.0f, y}, 16.0f, TEXT_SPACING,
               SUMMARY_COLOUR);
    y += sumSize.y + 30;

    if (DrawSettingsButton(Rectangle{centreX - 100.0f, y, PAGE_BUTTON_WIDTH, PAGE_BACK_HEIGHT}, font, "BACK",
                           false)) {
        SaveSettingsToFile();
        backClicked = true;
    }
    EndDrawing();
    return backClicked;
}
