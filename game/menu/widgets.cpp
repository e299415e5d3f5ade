#include "menu/widgets.h"

#include "shared/slider.h"

static float bgScrollOffset = 0.0f;  // left edge of the first tile
static float bgScrollSpeed = 30.0f;

namespace {

constexpr Color WHITE_COLOUR = {255, 255, 255, 255};
constexpr Color BUTTON_FILL = {10, 10, 10, 200};
constexpr Color BUTTON_FILL_HOVERED = {40, 40, 40, 220};
constexpr Color BUTTON_BORDER_IDLE = {90, 90, 90, 255};
constexpr Color BUTTON_LABEL_IDLE = {180, 180, 180, 255};
constexpr Color MENU_SLIDER_FILL = {10, 10, 10, 200};
constexpr float BUTTON_FONT_SIZE = 20.0f;
constexpr float TEXT_SPACING = 2.0f;

}  // namespace

void DrawMenuBackground(int screenWidth, int screenHeight) {
    if (!bgLoaded) {
        ClearBackground(Color{0, 0, 0, 255});
        return;
    }
    bgScrollOffset -= bgScrollSpeed * GetFrameTime();
    float scale = static_cast<float>(screenHeight) / static_cast<float>(bgTexture.height);
    float tileWidth = static_cast<float>(bgTexture.width) * scale;
    if (!(tileWidth > 0.0f)) return;  // nothing to tile (zero height): drawing would never reach the edge
    if (bgScrollOffset <= -tileWidth) bgScrollOffset += tileWidth;
    for (float x = bgScrollOffset; x < static_cast<float>(screenWidth); x += tileWidth) {
        DrawTextureEx(bgTexture, Vector2{x, 0.0f}, 0.0f, scale, WHITE_COLOUR);
    }
}

Vector2 MeasureTextSafe(Font font, const char* text, float fontSize, float spacing) {
    Vector2 size = MeasureTextEx(font, text, fontSize, spacing);
    if (size.x <= 0.0f) size.x = static_cast<float>(MeasureText(text, static_cast<int>(fontSize)));
    if (size.y <= 0.0f) size.y = fontSize;
    return size;
}

bool DrawMenuButton(Rectangle bounds, Font font, const char* label, bool selected) {
    static const char* lastHoveredText = nullptr;  // compared by address only, never read through

    bool hovered = CheckCollisionPointRec(GetMousePosition(), bounds);
    if (hovered && label != lastHoveredText) {
        if (soundLoaded) PlaySound(clickSound);
        lastHoveredText = label;
    } else if (!hovered && label == lastHoveredText) {
        lastHoveredText = nullptr;
    }

    bool pressed = hovered && IsMouseButtonPressed(MOUSE_BUTTON_LEFT);
    // A button wholly above or below the window shows nothing: a long map list
    // draws only its visible rows, while every row keeps its hit test and sound.
    if (bounds.y >= static_cast<float>(GetScreenHeight()) || bounds.y + bounds.height <= 0.0f) return pressed;

    bool bright = hovered || selected;
    DrawRectangleRec(bounds, hovered ? BUTTON_FILL_HOVERED : BUTTON_FILL);
    DrawRectangleLinesEx(bounds, 1.5f, bright ? WHITE_COLOUR : BUTTON_BORDER_IDLE);
    Vector2 size = MeasureTextSafe(font, label, BUTTON_FONT_SIZE, TEXT_SPACING);
    Vector2 position = {bounds.x + (bounds.width - size.x) / 2.0f,
                        bounds.y + (bounds.height - size.y) / 2.0f};
    DrawTextEx(font, label, position, BUTTON_FONT_SIZE, TEXT_SPACING,
               bright ? WHITE_COLOUR : BUTTON_LABEL_IDLE);
    return pressed;
}

bool DrawFpsSlider(Rectangle track, int* value, int minValue, int maxValue) {
    static bool dragging = false;
    return DrawSliderWith(track, value, minValue, maxValue, MENU_SLIDER_FILL, &dragging);
}
