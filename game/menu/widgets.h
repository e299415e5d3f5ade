// The menu's immediate-mode drawing pieces: background, text measuring,
// button and the menu's frame-rate slider.
#ifndef QUORLEN_MENU_WIDGETS_H
#define QUORLEN_MENU_WIDGETS_H

#include "raylib.h"

// The menu's assets, loaded on its first frame (menu.cpp). Until then, and for
// good when a load fails, the background is black and buttons are silent.
extern Texture2D bgTexture;
extern bool bgLoaded;
extern Sound clickSound;
extern bool soundLoaded;

// Covers the window with the scrolling, tiled background (or clears it to black).
void DrawMenuBackground(int screenWidth, int screenHeight);

// MeasureTextEx with fallbacks: a width of zero or less becomes the default
// font's width, a height of zero or less the font size.
Vector2 MeasureTextSafe(Font font, const char* text, float fontSize, float spacing);

// Draws one button and returns true in the frame of a left press over it. A
// button is known by the address of its label (for the hover sound), so each
// button passes its own label object, the same one every frame. A button
// lying wholly above or below the window is not drawn, but still reacts.
bool DrawMenuButton(Rectangle bounds, Font font, const char* label, bool selected);

// The menu's member of the slider family (its own track fill and drag flag).
bool DrawFpsSlider(Rectangle track, int* value, int minValue, int maxValue);

#endif  // QUORLEN_MENU_WIDGETS_H
