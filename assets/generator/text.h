// Text for the pictures: glyph outlines from a TrueType file turned into a
// signed distance field, so fill, outline, glow and shadow all come from one
// shape with smooth edges.
#ifndef QUORLEN_ASSETS_TEXT_H
#define QUORLEN_ASSETS_TEXT_H

#include <string>
#include <vector>

#include "canvas.h"

struct TrueTypeFont;  // opaque: owns the file bytes and the parsed tables

TrueTypeFont* LoadTrueTypeFont(const std::vector<unsigned char>& fileBytes);  // null when unusable
void FreeTrueTypeFont(TrueTypeFont* font);

struct PlacedGlyph {
    int codepoint;
    float x;                // pen position, pixels
    float inkLeft, inkTop;  // ink box relative to the canvas
    float inkRight, inkBottom;
};

// Lays out a single line whose letters are pixelHeight tall from descent to
// ascent, starting at left on the given baseline, with extra tracking.
std::vector<PlacedGlyph> LayoutLine(const TrueTypeFont& font, const std::string& text, float pixelHeight,
                                    float left, float baseline, float tracking);
// Width from the first pen position to the last glyph's advance.
float LineWidth(const TrueTypeFont& font, const std::string& text, float pixelHeight, float tracking);

// Unites the glyph's signed distance (pixels, positive inside, clamped to
// +-range) into field by taking the maximum.
void AddGlyphDistance(Field& field, const TrueTypeFont& font, const PlacedGlyph& glyph, float pixelHeight,
                      float baseline, float range);

// Coverage of the shape grown by grow pixels (negative shrinks) at one pixel.
inline float CoverageAt(const Field& distance, int index, float grow) {
    return Clamp01(distance.values[size_t(index)] + grow + 0.5f);
}

#endif  // QUORLEN_ASSETS_TEXT_H
