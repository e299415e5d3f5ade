// Fonts and text: TrueType loading (stb_truetype, glyphs laid in rows on a
// power-of-two atlas), the built-in default font (baked at build time),
// drawing and measuring.
#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "default_font_data.h"
#include "file_access.h"
#include "font_check.h"
#include "raylib.h"
#include "raymath.h"
#include "rlgl.h"
#include "rlgl_internal.h"
#include "trace.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#define STBTT_STATIC
#define STB_TRUETYPE_IMPLEMENTATION
#include "stb_truetype.h"
#pragma GCC diagnostic pop

namespace {

constexpr int FONT_TTF_DEFAULT_SIZE = 32;
constexpr int FONT_GLYPH_PADDING = 4;
constexpr int FIRST_PRINTABLE = 32, LAST_PRINTABLE = 126;
constexpr int LINE_SPACING = 2;  // pixels between lines, at any size
constexpr int MAX_ATLAS_SIZE = 4096;
constexpr int MAX_FONT_SIZE = 1024;
constexpr double MAX_GLYPH_SCALE = 4.0;  // a glyph may be this many times the font size across

// The default font: metrics live in static arrays from the start (text can be
// measured without a window); its texture exists while the renderer does.
GlyphInfo defaultGlyphs[engine::default_font::GLYPH_COUNT];
Rectangle defaultRecs[engine::default_font::GLYPH_COUNT];
Font defaultFont{};

const Font& DefaultFont() {
    namespace df = engine::default_font;
    if (defaultFont.glyphs == nullptr) {
        for (int i = 0; i < df::GLYPH_COUNT; i++) {
            const df::BakedGlyph& g = df::GLYPHS[i];
            defaultGlyphs[i] = {df::FIRST_CHAR + i, g.offsetX, g.offsetY, g.advanceX, Image{}};
            defaultRecs[i] = {(float)g.x, (float)g.y, (float)g.width, (float)g.height};
        }
        defaultFont = {df::BASE_SIZE, df::GLYPH_COUNT, 0, Texture2D{}, defaultRecs, defaultGlyphs};
    }
    return defaultFont;
}

// Next code point of UTF-8 text; malformed bytes count as one '?'.
int NextCodepoint(const char* text, int* bytes) {
    const unsigned char* s = reinterpret_cast<const unsigned char*>(text);
    *bytes = 1;
    if (s[0] < 0x80) return s[0];
    int length = (s[0] & 0xE0) == 0xC0 ? 2 : (s[0] & 0xF0) == 0xE0 ? 3 : (s[0] & 0xF8) == 0xF0 ? 4 : 0;
    if (length == 0) return '?';
    int cp = s[0] & (0x7F >> length);
    for (int i = 1; i < length; i++) {
        if ((s[i] & 0xC0) != 0x80) return '?';
        cp = (cp << 6) | (s[i] & 0x3F);
    }
    *bytes = length;
    return cp;
}

int GlyphIndex(const Font& font, int codepoint) {
    int fallback = 0;
    for (int i = 0; i < font.glyphCount; i++) {
        if (font.glyphs[i].value == codepoint) return i;
        if (font.glyphs[i].value == '?') fallback = i;
    }
    return fallback;
}

float Advance(const Font& font, int index) {
    return font.glyphs[index].advanceX ? (float)font.glyphs[index].advanceX : font.recs[index].width;
}

Vector2 Measure(const Font& font, const char* text, float fontSize, float spacing) {
    if (!text || font.glyphCount <= 0 || font.baseSize <= 0) return {0, 0};
    float scale = fontSize / font.baseSize;
    float lineWidth = 0, widest = 0;
    int glyphsOnLine = 0, lines = 1;
    for (const char* p = text; *p;) {
        int bytes;
        int cp = NextCodepoint(p, &bytes);
        p += bytes;
        if (cp == '\n') {
            lines++;
            lineWidth = 0;
            glyphsOnLine = 0;
            continue;
        }
        if (glyphsOnLine++ > 0) lineWidth += spacing;
        lineWidth += Advance(font, GlyphIndex(font, cp)) * scale;
        if (lineWidth > widest) widest = lineWidth;
    }
    return {widest, lines * fontSize + (lines - 1) * LINE_SPACING};
}

// Whether a rectangle drawn now in the plane z = 0 lies wholly beyond one edge
// of the target, so that none of it can show: `toClip` takes a point to clip
// space (the batch's transform, then the view, then the projection).
bool OffTarget(const Matrix& toClip, float left, float top, float right, float bottom) {
    const float xs[4] = {left, right, right, left}, ys[4] = {top, top, bottom, bottom};
    bool leftOf = true, rightOf = true, above = true, below = true;
    for (int i = 0; i < 4; i++) {
        const Matrix& m = toClip;
        const float x = m.m0 * xs[i] + m.m4 * ys[i] + m.m12, y = m.m1 * xs[i] + m.m5 * ys[i] + m.m13;
        const float w = m.m3 * xs[i] + m.m7 * ys[i] + m.m15;
        if (!(w > 0.0f)) return false;
        leftOf = leftOf && x < -w, rightOf = rightOf && x > w;
        below = below && y < -w, above = above && y > w;
    }
    return leftOf || rightOf || above || below;
}

void Draw(const Font& font, const char* text, Vector2 position, float fontSize, float spacing, Color tint) {
    if (!text || font.texture.id == 0 || font.baseSize <= 0) return;
    // Glyphs that can't show are not sent: a long text, such as a notice
    // naming thousands of maps, costs what of it is on the target.
    const Matrix toClip = MatrixMultiply(engine::rl::Transform(),
                                         MatrixMultiply(engine::rl::Modelview(), engine::rl::Projection()));
    float scale = fontSize / font.baseSize;
    float x = 0, y = 0;
    int glyphsOnLine = 0;
    for (const char* p = text; *p;) {
        int bytes;
        int cp = NextCodepoint(p, &bytes);
        p += bytes;
        if (cp == '\n') {
            y += fontSize + LINE_SPACING;
            x = 0;
            glyphsOnLine = 0;
            continue;
        }
        if (glyphsOnLine++ > 0) x += spacing;
        int i = GlyphIndex(font, cp);
        const Rectangle& r = font.recs[i];
        const float left = position.x + x + font.glyphs[i].offsetX * scale;
        const float top = position.y + y + font.glyphs[i].offsetY * scale;
        const float right = left + r.width * scale, bottom = top + r.height * scale;
        if (r.width > 0 && r.height > 0 && cp != ' ' && !OffTarget(toClip, left, top, right, bottom)) {
            float u0 = r.x / font.texture.width, u1 = (r.x + r.width) / font.texture.width;
            float v0 = r.y / font.texture.height, v1 = (r.y + r.height) / font.texture.height;
            const engine::rl::Vertex v[6] = {
                {left, top, 0, u0, v0, tint},     {left, bottom, 0, u0, v1, tint},
                {right, bottom, 0, u1, v1, tint}, {left, top, 0, u0, v0, tint},
                {right, bottom, 0, u1, v1, tint}, {right, top, 0, u1, v0, tint}};
            engine::rl::Emit(engine::rl::TRIANGLES, font.texture.id, v, 6);
        }
        x += Advance(font, i) * scale;
    }
}

// Lays the glyphs out left to right in rows, each glyph with the padding on
// every side, at a given atlas width; gives the height the rows take (or -1
// when a glyph is wider than the atlas) and, with `recs`, where each goes.
int LayRows(const Font& font, int width, Rectangle* recs) {
    const int pad = font.glyphPadding;
    int x = 0, y = 0, rowHeight = 0;
    for (int i = 0; i < font.glyphCount; i++) {
        const Image& image = font.glyphs[i].image;
        int w = image.width + 2 * pad, h = std::max(image.height, font.baseSize) + 2 * pad;
        if (w > width) return -1;
        if (x + w > width) {
            y += rowHeight;
            x = rowHeight = 0;
        }
        if (recs) recs[i] = {(float)(x + pad), (float)(y + pad), (float)image.width, (float)image.height};
        x += w;
        rowHeight = std::max(rowHeight, h);
    }
    return y + rowHeight;
}

// The atlas is the narrowest power-of-two square the rows fit in, cut down to
// the power of two that holds the rows' height.
bool PlaceGlyphs(Font& font, int* width, int* height) {
    for (int size = 1; size <= MAX_ATLAS_SIZE; size *= 2) {
        int used = LayRows(font, size, nullptr);
        if (used < 0 || used > size) continue;
        *width = size;
        for (*height = 1; *height < used;) *height *= 2;
        LayRows(font, size, font.recs);
        return true;
    }
    return false;
}

Font FailedFont(const char* fileName, const char* why) {
    TraceLog(LOG_WARNING, "FONT: [%s] Failed to load font: %s", fileName ? fileName : "", why);
    Font font{};
    return font;
}

}  // namespace

namespace engine::rl {

void InitDefaultFont() {
    namespace df = engine::default_font;
    const Font& font = DefaultFont();
    std::vector<unsigned char> pixels(df::ATLAS_WIDTH * df::ATLAS_HEIGHT * 2);
    for (int i = 0; i < df::ATLAS_WIDTH * df::ATLAS_HEIGHT; i++) {
        pixels[i * 2] = 255;
        pixels[i * 2 + 1] = df::ATLAS[i];
    }
    defaultFont.texture = {
        UploadTexture(pixels.data(), df::ATLAS_WIDTH, df::ATLAS_HEIGHT, PIXELFORMAT_UNCOMPRESSED_GRAY_ALPHA),
        df::ATLAS_WIDTH, df::ATLAS_HEIGHT, 1, PIXELFORMAT_UNCOMPRESSED_GRAY_ALPHA};
    (void)font;
}

void ShutdownDefaultFont() {
    rlUnloadTexture(defaultFont.texture.id);
    defaultFont.texture = Texture2D{};
}

}  // namespace engine::rl

extern "C" {

Font GetFontDefault(void) {
    return DefaultFont();
}

Font LoadFontEx(const char* fileName, int fontSize, const int* codepoints, int codepointCount) {
    if (!fileName) return FailedFont(fileName, "no file name");
    std::vector<unsigned char> data;
    if (!engine::files::ReadRegular(fileName, engine::files::MAX_FONT_BYTES, "FONT", data))
        return FailedFont(fileName, "file can't be read");
    if (data.empty()) return FailedFont(fileName, "file empty");
    // stb_truetype trusts every byte of the font: it only sees one checked in full.
    engine::font_check::Checked checked;
    std::string why;
    stbtt_fontinfo info;
    if (!engine::font_check::Check(data.data(), data.size(), &checked, &why))
        return FailedFont(fileName, ("not a readable TrueType font: " + why).c_str());
    if (!stbtt_InitFont(&info, data.data(), checked.fontOffset))
        return FailedFont(fileName, "not a readable TrueType font");
    if (fontSize <= 0) fontSize = FONT_TTF_DEFAULT_SIZE;
    if (fontSize > MAX_FONT_SIZE) return FailedFont(fileName, "size too large");
    if (!engine::rl::Ready()) return FailedFont(fileName, "no graphics context");

    std::vector<int> wanted;
    if (codepoints && codepointCount > 0)
        wanted.assign(codepoints, codepoints + codepointCount);
    else
        for (int c = FIRST_PRINTABLE; c <= LAST_PRINTABLE; c++) wanted.push_back(c);

    float scale = stbtt_ScaleForPixelHeight(&info, (float)fontSize);
    int ascent, descent, lineGap;
    stbtt_GetFontVMetrics(&info, &ascent, &descent, &lineGap);

    // Each glyph's bitmap (from its box) and outline (all its points) must
    // stay within a few times the font size, or rasterising it could take
    // any amount of memory and time.
    std::vector<int> glyphIndex(wanted.size());
    const double limit = std::min(MAX_GLYPH_SCALE * fontSize, (double)MAX_ATLAS_SIZE);
    for (size_t i = 0; i < wanted.size(); i++) {
        int glyph = stbtt_FindGlyphIndex(&info, wanted[i]);
        if (glyph < 0 || glyph >= checked.numGlyphs) glyph = 0;
        glyphIndex[i] = glyph;
        const engine::font_check::Extent& e = checked.outlines[glyph];
        if (!e.empty && (std::ceil(e.xMax * (double)scale) - std::floor(e.xMin * (double)scale) > limit ||
                         std::ceil(e.yMax * (double)scale) - std::floor(e.yMin * (double)scale) > limit))
            return FailedFont(fileName, "a glyph far larger than the font size");
    }

    Font font{};
    font.baseSize = fontSize;
    font.glyphCount = (int)wanted.size();
    font.glyphPadding = FONT_GLYPH_PADDING;
    font.glyphs = static_cast<GlyphInfo*>(calloc(font.glyphCount, sizeof(GlyphInfo)));
    font.recs = static_cast<Rectangle*>(calloc(font.glyphCount, sizeof(Rectangle)));
    // Whole pixels throughout: advances and the baseline are cut towards zero,
    // never rounded, so texts measure and sit as they do on raylib.
    const int baseline = (int)(ascent * scale);
    for (int i = 0; i < font.glyphCount; i++) {
        GlyphInfo& g = font.glyphs[i];
        g.value = wanted[i];
        int advance, bearing, w = 0, h = 0, xoff = 0, yoff = 0;
        stbtt_GetGlyphHMetrics(&info, glyphIndex[i], &advance, &bearing);
        g.advanceX = (int)(advance * scale);
        unsigned char* bitmap = stbtt_GetGlyphBitmap(&info, 0, scale, glyphIndex[i], &w, &h, &xoff, &yoff);
        if (bitmap && w > 0 && h > 0) {
            g.offsetX = xoff;
            g.offsetY = baseline + yoff;
            g.image = Image{malloc((size_t)w * h), w, h, 1, PIXELFORMAT_UNCOMPRESSED_GRAYSCALE};
            memcpy(g.image.data, bitmap, (size_t)w * h);
        } else {
            // A glyph without ink (the space) still takes its advance by the
            // line's height of blank atlas.
            w = std::max(g.advanceX, 0);
            if (w > limit) {
                stbtt_FreeBitmap(bitmap, nullptr);
                UnloadFont(font);
                return FailedFont(fileName, "a glyph far larger than the font size");
            }
            g.image =
                Image{calloc((size_t)w * fontSize, 1), w, fontSize, 1, PIXELFORMAT_UNCOMPRESSED_GRAYSCALE};
        }
        stbtt_FreeBitmap(bitmap, nullptr);
    }

    int atlasWidth = 0, atlasHeight = 0;
    if (!PlaceGlyphs(font, &atlasWidth, &atlasHeight)) {
        UnloadFont(font);
        return FailedFont(fileName, "glyphs do not fit an atlas");
    }

    // White texels with the glyph coverage as alpha.
    std::vector<unsigned char> atlas((size_t)atlasWidth * atlasHeight * 2, 0);
    for (size_t i = 0; i < atlas.size(); i += 2) atlas[i] = 255;
    for (int i = 0; i < font.glyphCount; i++) {
        const Image& image = font.glyphs[i].image;
        int x0 = (int)font.recs[i].x, y0 = (int)font.recs[i].y;
        const unsigned char* src = static_cast<const unsigned char*>(image.data);
        for (int y = 0; y < image.height; y++)
            for (int x = 0; x < image.width; x++)
                atlas[((size_t)(y0 + y) * atlasWidth + x0 + x) * 2 + 1] = src[y * image.width + x];
    }
    font.texture = {
        engine::rl::UploadTexture(atlas.data(), atlasWidth, atlasHeight, PIXELFORMAT_UNCOMPRESSED_GRAY_ALPHA),
        atlasWidth, atlasHeight, 1, PIXELFORMAT_UNCOMPRESSED_GRAY_ALPHA};
    TraceLog(LOG_INFO, "FONT: [%s] Font loaded successfully (%i glyphs)", fileName, font.glyphCount);
    return font;
}

Font LoadFont(const char* fileName) {
    return LoadFontEx(fileName, FONT_TTF_DEFAULT_SIZE, nullptr, 0);
}

bool IsFontValid(Font font) {
    return font.baseSize > 0 && font.glyphCount > 0 && font.recs && font.glyphs && font.texture.id > 0;
}

void UnloadFont(Font font) {
    if (font.glyphs == defaultGlyphs) return;  // the built-in font lives as long as the renderer
    if (font.glyphs)
        for (int i = 0; i < font.glyphCount; i++) free(font.glyphs[i].image.data);
    free(font.glyphs);
    free(font.recs);
    if (font.texture.id) UnloadTexture(font.texture);
}

// A font without a texture (its load failed) draws in the default font.
void DrawTextEx(Font font, const char* text, Vector2 position, float fontSize, float spacing, Color tint) {
    ENGINE_TRACE("DrawTextEx", {position.x, position.y, fontSize, spacing}, tint, text ? text : "");
    Draw(font.texture.id ? font : DefaultFont(), text, position, fontSize, spacing, tint);
}

void DrawText(const char* text, int posX, int posY, int fontSize, Color color) {
    ENGINE_TRACE("DrawText", {(float)posX, (float)posY, (float)fontSize}, color, text ? text : "");
    Draw(DefaultFont(), text, {(float)posX, (float)posY}, fontSize, fontSize / 10, color);
}

void DrawFPS(int posX, int posY) {
    int fps = GetFPS();
    ENGINE_TRACE("DrawFPS", {(float)posX, (float)posY, (float)fps});
    Color color = fps < 15 ? RED : fps < 30 ? ORANGE : LIME;
    char text[32];
    snprintf(text, sizeof(text), "%2i FPS", fps);
    Draw(DefaultFont(), text, {(float)posX, (float)posY}, 20, 2, color);
}

// A font whose load failed measures (0, 0), so callers can tell and fall back.
Vector2 MeasureTextEx(Font font, const char* text, float fontSize, float spacing) {
    if (font.texture.id == 0) return {0, 0};
    return Measure(font, text, fontSize, spacing);
}

int MeasureText(const char* text, int fontSize) {
    return (int)Measure(DefaultFont(), text, fontSize, fontSize / 10).x;
}

const char* TextFormat(const char* text, ...) {
    static char buffers[4][1024];
    static int next = 0;
    char* buffer = buffers[next];
    next = (next + 1) % 4;
    buffer[0] = '\0';
    if (!text) return buffer;
    va_list args;
    va_start(args, text);
    vsnprintf(buffer, sizeof(buffers[0]), text, args);
    va_end(args);
    return buffer;
}

}  // extern "C"
