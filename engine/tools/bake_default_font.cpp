// Build-time tool: rasterises printable ASCII of a TrueType font into a small
// coverage atlas and writes it as a C++ header, so that the engine's built-in
// font needs no file at run time.
//
//     bake_default_font FONT.ttf PIXEL_SIZE OUT.h
#include <cstdio>
#include <cstdlib>
#include <vector>

#define STB_TRUETYPE_IMPLEMENTATION
#include "stb_truetype.h"

namespace {

constexpr int FIRST = 32, LAST = 126, ATLAS_WIDTH = 256, PADDING = 1;

struct Glyph {
    int x, y, w, h, offsetX, offsetY, advanceX;
};

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        fprintf(stderr, "usage: %s FONT.ttf PIXEL_SIZE OUT.h\n", argv[0]);
        return 2;
    }
    FILE* in = fopen(argv[1], "rb");
    if (!in) {
        fprintf(stderr, "cannot open %s\n", argv[1]);
        return 1;
    }
    std::vector<unsigned char> ttf;
    int c;
    while ((c = fgetc(in)) != EOF) ttf.push_back((unsigned char)c);
    fclose(in);

    stbtt_fontinfo info;
    if (!stbtt_InitFont(&info, ttf.data(), 0)) {
        fprintf(stderr, "not a TrueType font: %s\n", argv[1]);
        return 1;
    }
    int size = atoi(argv[2]);
    float scale = stbtt_ScaleForPixelHeight(&info, (float)size);
    int ascent, descent, lineGap;
    stbtt_GetFontVMetrics(&info, &ascent, &descent, &lineGap);
    int baseline = (int)(ascent * scale + 0.5f);

    std::vector<Glyph> glyphs;
    std::vector<unsigned char*> bitmaps;
    int penX = PADDING, penY = PADDING, rowHeight = 0;
    for (int cp = FIRST; cp <= LAST; cp++) {
        Glyph g{};
        int advance, bearing;
        stbtt_GetCodepointHMetrics(&info, cp, &advance, &bearing);
        unsigned char* bitmap =
            stbtt_GetCodepointBitmap(&info, 0, scale, cp, &g.w, &g.h, &g.offsetX, &g.offsetY);
        g.offsetY += baseline;
        g.advanceX = (int)(advance * scale + 0.5f);
        if (penX + g.w + PADDING > ATLAS_WIDTH) {
            penX = PADDING;
            penY += rowHeight + PADDING;
            rowHeight = 0;
        }
        g.x = penX, g.y = penY;
        penX += g.w + PADDING;
        if (g.h > rowHeight) rowHeight = g.h;
        glyphs.push_back(g);
        bitmaps.push_back(bitmap);
    }
    int atlasHeight = 1;
    while (atlasHeight < penY + rowHeight + PADDING) atlasHeight *= 2;
    std::vector<unsigned char> atlas((size_t)ATLAS_WIDTH * atlasHeight, 0);
    for (size_t i = 0; i < glyphs.size(); i++) {
        const Glyph& g = glyphs[i];
        for (int y = 0; y < g.h; y++)
            for (int x = 0; x < g.w; x++)
                atlas[(size_t)(g.y + y) * ATLAS_WIDTH + g.x + x] = bitmaps[i][y * g.w + x];
        stbtt_FreeBitmap(bitmaps[i], nullptr);
    }

    FILE* out = fopen(argv[3], "w");
    if (!out) {
        fprintf(stderr, "cannot write %s\n", argv[3]);
        return 1;
    }
    fprintf(out, "// Generated at build time from %s; do not edit.\n#pragma once\n\n", argv[1]);
    fprintf(out, "namespace engine::default_font {\n\n");
    fprintf(
        out,
        "constexpr int BASE_SIZE = %d;\nconstexpr int FIRST_CHAR = %d;\nconstexpr int GLYPH_COUNT = %d;\n",
        size, FIRST, LAST - FIRST + 1);
    fprintf(out, "constexpr int ATLAS_WIDTH = %d;\nconstexpr int ATLAS_HEIGHT = %d;\n\n", ATLAS_WIDTH,
            atlasHeight);
    fprintf(out, "struct BakedGlyph {\n    short x, y, width, height, offsetX, offsetY, advanceX;\n};\n\n");
    fprintf(out, "constexpr BakedGlyph GLYPHS[GLYPH_COUNT] = {\n");
    for (const Glyph& g : glyphs)
        fprintf(out, "    {%d, %d, %d, %d, %d, %d, %d},\n", g.x, g.y, g.w, g.h, g.offsetX, g.offsetY,
                g.advanceX);
    fprintf(out, "};\n\n// Coverage, one byte per texel, rows top to bottom.\n");
    fprintf(out, "constexpr unsigned char ATLAS[ATLAS_WIDTH * ATLAS_HEIGHT] = {");
    for (size_t i = 0; i < atlas.size(); i++) fprintf(out, "%s%d,", i % 32 ? "" : "\n    ", atlas[i]);
    fprintf(out, "\n};\n\n}  // namespace engine::default_font\n");
    fclose(out);
    return 0;
}
