// The pause screen and the pause settings page (through the core's settings
// functions).
#include "core/pause.h"

#include "core/settings.h"
#include "shared/settings_page.h"
#include "shared/slider.h"

namespace {

constexpr Color WHITE_COLOUR = {255, 255, 255, 255};
constexpr Color LABEL_COLOUR = {150, 150, 150, 255};
constexpr float TEXT_SPACING = 2.0f;

constexpr float PAUSE_BUTTON_WIDTH = 220.0f;
constexpr float PAUSE_BUTTON_HEIGHT = 45.0f;
constexpr float PAUSE_BUTTON_STEP = 60.0f;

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

// Texts centred 60 pixels left of the controls, the block 30 above the middle.
constexpr SettingsPageStyle PAUSE_PAGE_STYLE = {
    .textCentreOffset = 60.0f,
    .blockLift = 30.0f,
    .buttonWidth = 200.0f,
    .buttonHeight = 44.0f,
    .buttonGap = 14.0f,
    .backWidth = 200.0f,
    .backHeight = 46.0f,
    .sliderHeight = 26.0f,
    .sectionGap = 30.0f,
    .labelGap = 12.0f,
    .fpsLabelGap = 10.0f,
    .sliderGap = 20.0f,
    .showFpsGap = 30.0f,
    .summaryGap = 30.0f,
    .measure = MeasureTextEx,
};

const SettingsPageModule PAUSE_PAGE_MODULE = {
    .copy = &coreSettingsCopy,
    .drawButton = DrawSettingsButton,
    .drawSlider = DrawFpsSlider,
    .apply = ApplySettingsResolution,
    .save = SaveSettingsToFile,
    .backLabel = "BACK",
};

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
    // The page takes the font's measures as they are: a font that measures
    // nothing leaves its texts uncentred and their heights out of the layout.
    SettingsPageTexts texts = PrepareSettingsPage(font, screenHeight, PAUSE_PAGE_STYLE, coreSettingsCopy);
    BeginDrawing();
    ClearBackground(Color{20, 20, 30, 255});
    bool backClicked = DrawSettingsPage(font, screenWidth, texts, PAUSE_PAGE_STYLE, PAUSE_PAGE_MODULE);
    EndDrawing();
    return backClicked;
}
