#include "shared/slider.h"

namespace {

constexpr Color SLIDER_BORDER = {90, 90, 90, 255};
constexpr Color SLIDER_BAR = {255, 255, 255, 255};
constexpr Color KNOB_DRAGGING = {255, 255, 255, 255};
constexpr Color KNOB_RESTING = {200, 200, 200, 255};

float Clamp01(float t) {
    if (t < 0.0f) t = 0.0f;
    if (t > 1.0f) t = 1.0f;
    return t;
}

float Fraction(int value, int minValue, int maxValue) {
    return Clamp01(static_cast<float>(value - minValue) / static_cast<float>(maxValue - minValue));
}

}  // namespace

bool DrawSliderWith(Rectangle track, int* value, int minValue, int maxValue, Color trackFill,
                    bool* dragging) {
    DrawRectangleRec(track, trackFill);
    DrawRectangleLinesEx(track, 1.5f, SLIDER_BORDER);
    if (maxValue <= minValue) return false;

    Vector2 pointer = GetMousePosition();
    float radius = 0.6f * track.height;
    float knobX = track.x + track.width * Fraction(*value, minValue, maxValue);
    float centreY = track.y + track.height / 2.0f;
    Rectangle grabArea = {track.x - radius, track.y - radius, track.width + 2.0f * radius,
                          track.height + 2.0f * radius};

    if (CheckCollisionPointRec(pointer, grabArea) && IsMouseButtonPressed(MOUSE_BUTTON_LEFT))
        *dragging = true;
    if (IsMouseButtonReleased(MOUSE_BUTTON_LEFT)) *dragging = false;

    bool changed = false;
    if (*dragging) {
        float u = Clamp01((pointer.x - track.x) / track.width);
        int newValue = minValue + static_cast<int>(0.5f + static_cast<float>(maxValue - minValue) * u);
        if (newValue != *value) {
            *value = newValue;
            changed = true;
        }
        knobX = track.x + track.width * Fraction(*value, minValue, maxValue);
    }

    DrawRectangle(static_cast<int>(track.x), static_cast<int>(centreY - 2.0f),
                  static_cast<int>(knobX - track.x), 4, SLIDER_BAR);
    DrawCircle(static_cast<int>(knobX), static_cast<int>(centreY), radius,
               *dragging ? KNOB_DRAGGING : KNOB_RESTING);
    DrawCircleLines(static_cast<int>(knobX), static_cast<int>(centreY), radius, SLIDER_BORDER);
    return changed;
}
