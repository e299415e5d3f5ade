/*
 * Loads a TrueType font through stb_truetype, sets one line of text and merges its glyphs into a
 * distance field. LayoutLine turns a string into pen positions and ink boxes; each placed glyph
 * then goes to AddGlyphDistance, which reads only its codepoint and x, so pixelHeight and baseline
 * must be passed again unchanged. LineWidth runs the same layout from zero, so kerning and
 * tracking count in the width.
 */
#include "text.h"

#include <cmath>

#define STBTT_STATIC
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_truetype.h>

// info points into bytes, so the two share one lifetime and bytes must not change after
// stbtt_InitFont.
struct TrueTypeFont {
    std::vector<unsigned char> bytes;
    stbtt_fontinfo info;
};

TrueTypeFont* LoadTrueTypeFont(const std::vector<unsigned char>& fileBytes) {
    auto* font = new TrueTypeFont{fileBytes, {}};
    int offset = font->bytes.empty() ? -1 : stbtt_GetFontOffsetForIndex(font->bytes.data(), 0);
    // Glyph 0 stands for a missing character, so a font that parses but has no Q is refused too.
    if (offset < 0 || !stbtt_InitFont(&font->info, font->bytes.data(), offset) ||
        stbtt_FindGlyphIndex(&font->info, 'Q') == 0) {
        delete font;
        return nullptr;
    }
    return font;
}

void FreeTrueTypeFont(TrueTypeFont* font) {
    delete font;
}

std::vector<PlacedGlyph> LayoutLine(const TrueTypeFont& font, const std::string& text, float pixelHeight,
                                    float left, float baseline, float tracking) {
    float scale = stbtt_ScaleForPixelHeight(&font.info, pixelHeight);
    std::vector<PlacedGlyph> glyphs;
    float pen = left;
    for (size_t i = 0; i < text.size(); ++i) {
        int codepoint = static_cast<unsigned char>(text[i]);
        int advance = 0, bearing = 0, x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        stbtt_GetCodepointHMetrics(&font.info, codepoint, &advance, &bearing);
        stbtt_GetCodepointBitmapBox(&font.info, codepoint, scale, scale, &x0, &y0, &x1, &y1);
        // Only the placed position is rounded; pen keeps its fraction, so steps of 10.4 land on 0,
        // 10 and 21 and rounding errors don't add up.
        float x = std::round(pen);
        glyphs.push_back({codepoint, x, x + x0, baseline + y0, x + x1, baseline + y1});
        pen += advance * scale + tracking;
        if (i + 1 < text.size())
            pen += scale * stbtt_GetCodepointKernAdvance(&font.info, codepoint,
                                                         static_cast<unsigned char>(text[i + 1]));
    }
    return glyphs;
}

float LineWidth(const TrueTypeFont& font, const std::string& text, float pixelHeight, float tracking) {
    std::vector<PlacedGlyph> glyphs = LayoutLine(font, text, pixelHeight, 0.0f, 0.0f, tracking);
    if (glyphs.empty()) return 0.0f;
    int advance = 0, bearing = 0;
    stbtt_GetCodepointHMetrics(&font.info, glyphs.back().codepoint, &advance, &bearing);
    return glyphs.back().x + advance * stbtt_ScaleForPixelHeight(&font.info, pixelHeight);
}

void AddGlyphDistance(Field& field, const TrueTypeFont& font, const PlacedGlyph& glyph, float pixelHeight,
                      float baseline, float range) {
    const unsigned char onEdge = 128;
    int padding = int(std::ceil(range)) + 1;
    // With range 8 one pixel is 16 steps: byte 128 is the edge and byte 0 lies 8 pixels outside.
    float perPixel = float(onEdge) / range;
    int width = 0, height = 0, xOffset = 0, yOffset = 0;
    float scale = stbtt_ScaleForPixelHeight(&font.info, pixelHeight);
    unsigned char* sdf = stbtt_GetCodepointSDF(&font.info, scale, glyph.codepoint, padding, onEdge, perPixel,
                                               &width, &height, &xOffset, &yOffset);
    // A glyph with no outline, such as a space, adds nothing.
    if (!sdf) return;
    int left = int(glyph.x) + xOffset, top = int(std::lround(baseline)) + yOffset;
    for (int y = 0; y < height; ++y) {
        int fy = top + y;
        if (fy < 0 || fy >= field.height) continue;
        for (int x = 0; x < width; ++x) {
            int fx = left + x;
            if (fx < 0 || fx >= field.width) continue;
            float distance = (float(sdf[y * width + x]) - float(onEdge)) / perPixel;
            float& target = field.values[size_t(fy) * size_t(field.width) + size_t(fx)];
            // Taking the maximum keeps one glyph's padding from wiping out its neighbour's ink.
            if (distance > target) target = distance;
        }
    }
    stbtt_FreeSDF(sdf, nullptr);
}
