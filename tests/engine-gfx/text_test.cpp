// Text through the real renderer: a TrueType font and the built-in default
// font draw where they are asked to; measuring follows the documented rules;
// a font that fails to load falls back to the default font; the game's font
// loads, measures and draws with the figures raylib 6 gives it.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "gfx_fixture.h"
#include "md5.h"
#include "raylib.h"
#include "rlgl.h"
#include "scratch_folder.h"

using namespace gfxtest;

namespace {

// Loads fonts, measures strings and draws frames, then checks the sizes returned and the pixels
// captured. TrueTypeFont and RaylibMetrics keep their font in a static member that is filled
// before the suite's first test and unloaded after its last, so their tests share it and must
// leave it unchanged. The expected values come from glyph advances added up in the test, from a
// file of recorded figures tied to its font by an MD5, or from a second frame drawn in the default
// font.
constexpr Color INK{255, 0, 0, 255};

// Measuring inherits these hooks and the same static font. GoogleTest runs them once for each
// suite, one suite after another, so the font is loaded afresh for Measuring and the two uses do
// not overlap.
class TrueTypeFont : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { font = LoadFont(TEST_FONT); }
    static void TearDownTestSuite() { UnloadFont(font); }
    static Font font;
};
Font TrueTypeFont::font{};

// Gives the advance in pixels at the font's base size, so callers scale it themselves; -1 means
// the font lacks the character.
int AdvanceOf(const Font& f, char c) {
    for (int i = 0; i < f.glyphCount; i++)
        if (f.glyphs[i].value == c) return f.glyphs[i].advanceX;
    return -1;
}

TEST_F(TrueTypeFont, LoadsPrintableAsciiAtSize32) {
    EXPECT_TRUE(IsFontValid(font));
    EXPECT_EQ(font.baseSize, 32);
    // Codepoints 32 to 126 make 95 glyphs, with the space at index 0 and '~' at index 94.
    EXPECT_EQ(font.glyphCount, 95);
    EXPECT_EQ(font.glyphs[0].value, ' ');
    EXPECT_EQ(font.glyphs[94].value, '~');
    EXPECT_GT(AdvanceOf(font, 'W'), AdvanceOf(font, 'i'));
}

struct MeasureCase {
    const char* text;
    float size;
    float spacing;
};

class Measuring : public TrueTypeFont, public ::testing::WithParamInterface<MeasureCase> {};

TEST_P(Measuring, HeightIsTheSizeAndSpacingFallsBetweenGlyphs) {
    const MeasureCase& c = GetParam();
    // Advances are stored for size 32, so at size 20 each one counts 20 / 32 = 0.625 of its value.
    float scale = c.size / font.baseSize;
    float expected = 0;
    int count = 0;
    for (const char* p = c.text; *p; p++, count++) expected += AdvanceOf(font, *p) * scale;
    // Spacing goes into the gaps only: "PLAY" with spacing 2 gets 3 x 2 = 6, and "A" with spacing
    // 10 gets none.
    if (count > 1) expected += (count - 1) * c.spacing;
    Vector2 size = MeasureTextEx(font, c.text, c.size, c.spacing);
    EXPECT_FLOAT_EQ(size.x, expected);
    EXPECT_FLOAT_EQ(size.y, c.size);
}

INSTANTIATE_TEST_SUITE_P(Rules, Measuring,
                         ::testing::Values(MeasureCase{"A", 32, 10}, MeasureCase{"AB", 32, 5},
                                           MeasureCase{"PLAY", 20, 2},
                                           MeasureCase{"Current: 1920x1080", 16, 2},
                                           MeasureCase{"iiii", 64, 0}, MeasureCase{"W", 18, 2}));

TEST_F(TrueTypeFont, SingleGlyphHasNoSpacingAfterIt) {
    // A spacing of 100 would show at once if it were added after the last glyph.
    EXPECT_FLOAT_EQ(MeasureTextEx(font, "A", 32, 100).x, MeasureTextEx(font, "A", 32, 0).x);
    EXPECT_FLOAT_EQ(MeasureTextEx(font, "", 20, 2).x, 0);
}

TEST_F(TrueTypeFont, LinesStackAndTheWidestLineCounts) {
    Vector2 two = MeasureTextEx(font, "WW\ni", 20, 2);
    // Two lines of 20 with a gap of 2 between them give 42.
    EXPECT_FLOAT_EQ(two.y, 20 + 2 + 20);
    // The narrow second line must add nothing to the width.
    EXPECT_FLOAT_EQ(two.x, MeasureTextEx(font, "WW", 20, 2).x);
}

TEST_F(TrueTypeFont, DrawsWithinTheMeasuredBox) {
    Font f = font;
    Image shot = DrawFrame([f] { DrawTextEx(f, "HELLO", {100, 100}, 40, 2, INK); });
    Rectangle lit = LitBounds(shot);
    Vector2 size = MeasureTextEx(font, "HELLO", 40, 2);
    // Stops here when nothing was drawn, since the bounds of an empty picture would make the
    // checks below meaningless.
    ASSERT_GT(lit.width, 0);
    EXPECT_GE(lit.x, 100);
    EXPECT_LE(lit.x, 106);  // the H's side bearing
    EXPECT_LE(lit.x + lit.width, 100 + size.x + 1);
    // A lower limit is needed too: ink from the first letters alone would also lie within the box.
    EXPECT_GT(lit.width, size.x * 0.8f);
    EXPECT_GE(lit.y, 100);
    EXPECT_LE(lit.y + lit.height, 140);
    EXPECT_GT(lit.height, 20);  // capitals fill most of the line
    UnloadImage(shot);
}

// A text far longer than the window draws every part of it that falls inside:
// from the left edge to the right, also when the batch's transform brings it
// in from far outside.
TEST_F(TrueTypeFont, TextRunningPastTheWindowDrawsAllThatFallsInside) {
    const Font f = font;
    const std::string line(2000, 'H');
    const float start = -0.5f * MeasureTextEx(f, line.c_str(), 40, 2).x;  // its middle at x 0
    struct Case {
        const char* what;
        std::function<void()> draw;
    } cases[] = {
        {"across the window",
         [&] {
             // The line's middle is moved from x 0 to the window's middle, so the text runs off
             // both edges.
             DrawTextEx(f, line.c_str(), {start + WIDTH / 2.0f, 100}, 40, 2, INK);
         }},
        {"moved in by the transform",
         [&] {
             rlPushMatrix();
             rlTranslatef(-100000, 5000, 0);
             // The arguments undo the translation: 100000 is added to x and 5000 taken from y, so
             // the text lands at the same place as in the first case. Culling by the untransformed
             // coordinates would lose it.
             DrawTextEx(f, line.c_str(), {start + WIDTH / 2.0f + 100000, 100 - 5000}, 40, 2, INK);
             rlPopMatrix();
         }},
    };
    for (const Case& c : cases) {
        Image shot = DrawFrame(c.draw);
        Rectangle lit = LitBounds(shot);
        // Four pixels of slack at either side allow for a window edge that falls in the gap
        // between two letters.
        EXPECT_LE(lit.x, 4) << c.what;
        EXPECT_GE(lit.x + lit.width, WIDTH - 4) << c.what;
        EXPECT_GE(lit.y, 100) << c.what;
        EXPECT_LE(lit.y + lit.height, 140) << c.what;
        // The bounds only tell where the outermost ink is, so a hole in the middle needs a check
        // of its own.
        EXPECT_TRUE(AnyLit(shot, WIDTH / 2 - 20, 100, 40, 40)) << c.what;
        UnloadImage(shot);
    }
}

// raylib 6's own figures for the game's Font1.ttf (a byte copy of the system's
// DejaVu Sans Bold): every glyph's metrics, the atlas size and text widths, as
// its LoadFont and MeasureTextEx gave them.
struct GlyphFigures {
    int codepoint, advanceX, offsetX, offsetY, width, height;
};
struct MeasureFigures {
    std::string text;
    float size;
    // Kept as the text read from the file and compared as text, so no tolerance has to be chosen.
    std::string width, height;
};
// The defaults matter: a file that cannot be read leaves the glyph list empty, which SetUp
// reports.
struct RaylibFigures {
    std::string md5;
    int baseSize = 0, glyphCount = 0, atlasWidth = 0, atlasHeight = 0;
    std::vector<GlyphFigures> glyphs;
    std::vector<MeasureFigures> measures;
};

// Tries each line against the four known forms in turn and passes over a line that fits none. A
// missing file makes the first getline fail and gives empty figures rather than an error.
RaylibFigures ReadFigures(const char* path) {
    RaylibFigures figures;
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        GlyphFigures g;
        // Room for 32 hexadecimal digits and the terminator, which the %32s below keeps to.
        char md5[33];
        if (sscanf(line.c_str(), "# Font1.ttf md5 %32s", md5) == 1)
            figures.md5 = md5;
        else if (sscanf(line.c_str(), "font base=%d glyphs=%d atlas=%dx%d", &figures.baseSize,
                        &figures.glyphCount, &figures.atlasWidth, &figures.atlasHeight) == 4)
            continue;
        else if (sscanf(line.c_str(), "glyph %d adv=%d off=%d,%d rec=%dx%d", &g.codepoint, &g.advanceX,
                        &g.offsetX, &g.offsetY, &g.width, &g.height) == 6)
            figures.glyphs.push_back(g);
        else if (line.rfind("measure \"", 0) == 0) {
            // The last quote on the line closes the text, so the text itself may contain quotes.
            size_t close = line.rfind('"');
            // The prefix up to and including the opening quote is 9 characters long. In a line
            // starting measure "PLAY" the closing quote is at 13, so 13 - 9 = 4 characters are
            // taken.
            MeasureFigures m{line.substr(9, close - 9), 0, "", ""};
            char width[32], height[32];
            // Scanning starts after the closing quote, so digits or an x within the text cannot be
            // taken for figures. A line whose figures do not parse is dropped.
            if (sscanf(line.c_str() + close + 1, " %f: %31s x %31s", &m.size, width, height) == 3) {
                m.width = width;
                m.height = height;
                figures.measures.push_back(m);
            }
        }
    }
    return figures;
}

// The pointer goes into the figures' own vector and is good only while that vector is unchanged;
// nullptr means there is no such glyph.
const GlyphFigures* FiguresOf(const RaylibFigures& figures, int codepoint) {
    for (const GlyphFigures& g : figures.glyphs)
        if (g.codepoint == codepoint) return &g;
    return nullptr;
}

std::string TwoDecimals(float value) {
    char text[32];
    snprintf(text, sizeof(text), "%.2f", value);
    return text;
}

// Returns an index rather than a glyph because the same index also picks the glyph's rectangle in
// recs.
int GlyphAt(const Font& f, int codepoint) {
    for (int i = 0; i < f.glyphCount; i++)
        if (f.glyphs[i].value == codepoint) return i;
    return -1;
}

class RaylibMetrics : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        figures = ReadFigures(RAYLIB6_FONT1_FIGURES);
        font = LoadFont(GAME_FONT);
    }
    static void TearDownTestSuite() { UnloadFont(font); }
    // The figures hold for these bytes only. The build copies the font from
    // a pinned system package, so other bytes mean the environment changed
    // and the figures must be measured again: that fails rather than skips,
    // or the check would quietly stop checking.
    void SetUp() override {
        // Checked before the MD5, so that an unreadable figures file is reported as such and not
        // as a changed font. A fatal failure in SetUp also keeps GoogleTest from running the
        // test's body.
        ASSERT_EQ(figures.glyphs.size(), 95u) << "figures unreadable: " << RAYLIB6_FONT1_FIGURES;
        ASSERT_EQ(support::Md5OfFile(GAME_FONT), figures.md5)
            << GAME_FONT << " is not the font raylib 6's figures were measured with; measure them again";
        ASSERT_TRUE(IsFontValid(font));
    }
    static RaylibFigures figures;
    static Font font;
};
RaylibFigures RaylibMetrics::figures;
Font RaylibMetrics::font{};

TEST_F(RaylibMetrics, AtlasAndGlyphsAsRaylibLoadsThem) {
    EXPECT_EQ(font.baseSize, figures.baseSize);
    EXPECT_EQ(font.glyphCount, figures.glyphCount);
    EXPECT_EQ(font.texture.width, figures.atlasWidth);
    EXPECT_EQ(font.texture.height, figures.atlasHeight);
    for (const GlyphFigures& want : figures.glyphs) {
        // Matched by codepoint, so the order of the lines in the figures file does not matter.
        int i = GlyphAt(font, want.codepoint);
        ASSERT_GE(i, 0) << want.codepoint;
        const GlyphInfo& g = font.glyphs[i];
        EXPECT_EQ(g.advanceX, want.advanceX) << "glyph " << want.codepoint;
        EXPECT_EQ(g.offsetX, want.offsetX) << "glyph " << want.codepoint;
        EXPECT_EQ(g.offsetY, want.offsetY) << "glyph " << want.codepoint;
        // Only the rectangle's size is compared, not its place in the atlas.
        EXPECT_EQ(font.recs[i].width, want.width) << "glyph " << want.codepoint;
        EXPECT_EQ(font.recs[i].height, want.height) << "glyph " << want.codepoint;
    }
}

TEST_F(RaylibMetrics, TextsMeasureAsOnRaylib) {
    // With no measures the loop would check nothing and the test would pass.
    ASSERT_FALSE(figures.measures.empty());
    for (const MeasureFigures& want : figures.measures) {
        Vector2 size = MeasureTextEx(font, want.text.c_str(), want.size, 2);
        // Compared as the figures were written down: two decimals.
        EXPECT_EQ(TwoDecimals(size.x), want.width) << want.text << " at " << want.size;
        EXPECT_EQ(TwoDecimals(size.y), want.height) << want.text << " at " << want.size;
    }
}

// At the font's own size a glyph's texels land one to one on pixels, so the
// ink's box is exactly where the pen, the offsets and the rectangle put it.
TEST_F(RaylibMetrics, GlyphsDrawWhereTheirOffsetsPlaceThem) {
    const Vector2 at{100, 100};
    const float spacing = 2;
    for (const char* text : {"A", "J", "_", "g~", "Hjy", "T.k"}) {
        // The limits start far outside the window on the wrong side, so the first glyph sets all
        // four.
        float pen = at.x, left = 1e9f, top = 1e9f, right = -1e9f, bottom = -1e9f;
        for (const char* p = text; *p; p++) {
            const GlyphFigures* g = FiguresOf(figures, *p);
            ASSERT_NE(g, nullptr);
            // The expected box is the union of all glyph boxes, because the outermost edge need
            // not belong to the first or last glyph: in "g~" the two differ in both height and
            // depth.
            left = std::min(left, pen + g->offsetX);
            right = std::max(right, pen + g->offsetX + g->width);
            top = std::min(top, at.y + g->offsetY);
            bottom = std::max(bottom, at.y + g->offsetY + g->height);
            // The pen moves on by the unscaled advance plus the spacing, which holds because the
            // text is drawn at the base size, where the scale is 1.
            pen += g->advanceX + spacing;
        }
        Font f = font;
        Image shot = DrawFrame([&] { DrawTextEx(f, text, at, (float)f.baseSize, spacing, INK); });
        Rectangle lit = LitBounds(shot, 0);
        EXPECT_EQ(lit.x, left) << text;
        EXPECT_EQ(lit.y, top) << text;
        EXPECT_EQ(lit.x + lit.width, right) << text;
        EXPECT_EQ(lit.y + lit.height, bottom) << text;
        UnloadImage(shot);
    }
}

TEST(DefaultFont, DrawsTextWithoutAnyFile) {
    Image shot = DrawFrame([] { DrawText("Hello", 50, 60, 20, INK); });
    Rectangle lit = LitBounds(shot);
    ASSERT_GT(lit.width, 0);
    EXPECT_GE(lit.x, 50);
    EXPECT_GE(lit.y, 60);
    EXPECT_LE(lit.x + lit.width, 50 + MeasureText("Hello", 20) + 1);
    EXPECT_LE(lit.y + lit.height, 80);
    UnloadImage(shot);
}

TEST(DefaultFont, MeasureTextUsesOneTenthOfTheSizeAsSpacing) {
    Font def = GetFontDefault();
    ASSERT_NE(def.texture.id, 0u);
    for (int size : {10, 20, 40}) {
        // The division is between integers, giving spacings of 1, 2 and 4 for the three sizes. The
        // cast drops the fraction of the measured width, as MeasureText returns an int.
        EXPECT_EQ(MeasureText("Hello", size), (int)MeasureTextEx(def, "Hello", size, size / 10).x) << size;
        EXPECT_FLOAT_EQ(MeasureTextEx(def, "Hello", size, 0).y, size);
    }
    EXPECT_GT(MeasureText("WWW", 20), MeasureText("iii", 20));
    EXPECT_EQ(MeasureText("", 20), 0);
    // A null text must measure as an empty one does.
    EXPECT_EQ(MeasureText(nullptr, 20), 0);
}

TEST(DefaultFont, FpsCounterDrawsItsText) {
    Image shot = DrawFrame([] { DrawFPS(10, 10); });
    Rectangle lit = LitBounds(shot, -1);  // any colour: green, orange or red by rate
    int anyX = 0;
    for (int y = 10; y < 30; y++)
        for (int x = 10; x < 120; x++) {
            // The scan goes row by row and overwrites anyX, so it ends as the rightmost bright
            // pixel of the lowest row that has one. The sum of the channels is tested because the
            // counter's colour depends on the frame rate.
            Color c = GetImageColor(shot, x, y);
            if (c.r + c.g + c.b > 150) anyX = x;
        }
    EXPECT_GT(anyX, 30);  // "N FPS" is several glyphs wide
    (void)lit;
    UnloadImage(shot);
}

// Files that are not usable fonts: each gives a font with texture id 0, a
// WARNING line, (0, 0) measures, and text drawn in the default font.
class BrokenFonts : public ::testing::TestWithParam<const char*> {
  protected:
    // Makes the damaged files from the good test font once for all cases. "missing.ttf" is not
    // written, so its case opens a path where there is no file.
    static void SetUpTestSuite() {
        dir = support::MakeScratchFolder("engine-gfx-broken-fonts");
        std::ifstream real(TEST_FONT, std::ios::binary);
        std::vector<char> bytes((std::istreambuf_iterator<char>(real)), {});
        Write("empty.ttf", {});
        // The start of the font survives, but table data lying beyond the first 2000 bytes is
        // gone.
        Write("truncated.ttf", std::vector<char>(bytes.begin(), bytes.begin() + 2000));
        // Twelve bytes hold the font's header alone, without any of the 16-byte table records that
        // follow it.
        Write("header-only.ttf", std::vector<char>(bytes.begin(), bytes.begin() + 12));
        std::string text = "this is not a font\n";
        Write("text.ttf", std::vector<char>(text.begin(), text.end()));
        std::vector<char> zeros(4096, 0);
        Write("zeros.ttf", zeros);
        Write("wide-space.ttf", WithEveryAdvance(bytes, 0x7FFF));
    }
    // The font with every glyph's advance set to `advance` (font units): a
    // space that wide would take hundreds of times its line's height of atlas.
    static std::vector<char> WithEveryAdvance(std::vector<char> font, uint16_t advance) {
        // Font files store numbers high byte first: the bytes 01 F4 read as 500. The casts to
        // uint8_t keep a byte of 0x80 or more from turning negative, and at() throws instead of
        // reading past the end.
        auto u16 = [&](size_t at) { return (size_t)(uint8_t)font.at(at) << 8 | (uint8_t)font.at(at + 1); };
        auto u32 = [&](size_t at) { return u16(at) << 16 | u16(at + 2); };
        size_t hhea = 0, hmtx = 0;
        // The table count is at byte 4 and the records start at byte 12, 16 bytes each: a
        // four-letter tag, then at byte 8 of the record the table's offset in the file.
        for (size_t i = 0; i < u16(4); i++) {
            std::string tag(&font.at(12 + 16 * i), 4);
            if (tag == "hhea") hhea = u32(12 + 16 * i + 8);
            if (tag == "hmtx") hmtx = u32(12 + 16 * i + 8);
        }
        // The field 34 bytes into hhea counts the full entries of hmtx, each a 2-byte advance and
        // a 2-byte side bearing, so only the first half of an entry is replaced. Glyphs beyond
        // that count reuse the last advance and so change as well. If either table is absent, the
        // font comes back as it was.
        for (size_t i = 0; hhea && hmtx && i < u16(hhea + 34); i++) {
            font.at(hmtx + 4 * i) = (char)(advance >> 8);
            font.at(hmtx + 4 * i + 1) = (char)(advance & 0xFF);
        }
        return font;
    }
    static void TearDownTestSuite() { support::RemoveScratchFolder(dir); }
    static void Write(const char* name, const std::vector<char>& data) {
        // The temporary stream is closed at the end of this statement, so the file is complete
        // before any test loads it.
        std::ofstream(dir / name, std::ios::binary).write(data.data(), data.size());
    }
    static std::filesystem::path dir;
};
std::filesystem::path BrokenFonts::dir;

TEST_P(BrokenFonts, FailCleanlyAndFallBackToTheDefaultFont) {
    std::string path = (dir / GetParam()).string();
    Font font{};
    std::string log = CaptureLog([&] { font = LoadFont(path.c_str()); });
    EXPECT_EQ(font.texture.id, 0u);
    EXPECT_FALSE(IsFontValid(font));
    EXPECT_NE(log.find("WARNING: "), std::string::npos) << log;
    Vector2 size = MeasureTextEx(font, "PLAY", 20, 2);
    EXPECT_EQ(size.x, 0);
    EXPECT_EQ(size.y, 0);

    Image withFailed = DrawFrame([font] { DrawTextEx(font, "YOU DIED", {300, 200}, 24, 2, INK); });
    Image withDefault = DrawFrame([] { DrawTextEx(GetFontDefault(), "YOU DIED", {300, 200}, 24, 2, INK); });
    Rectangle lit = LitBounds(withFailed);
    // Without this, two blank frames would pass the comparison below.
    EXPECT_GT(lit.width, 50);
    // Every byte of both frames must agree, at 4 bytes a pixel, so position, size and colour are
    // all covered.
    EXPECT_EQ(memcmp(withFailed.data, withDefault.data, (size_t)WIDTH * HEIGHT * 4), 0);
    UnloadImage(withFailed);
    UnloadImage(withDefault);
    UnloadFont(font);
}

INSTANTIATE_TEST_SUITE_P(Corpus, BrokenFonts,
                         ::testing::Values("missing.ttf", "empty.ttf", "truncated.ttf", "header-only.ttf",
                                           "text.ttf", "zeros.ttf", "wide-space.ttf"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             std::string name = info.param;
                             // Test names may hold only letters, digits and underscores, so the
                             // extension is cut off and "header-only.ttf" becomes "header_only".
                             name = name.substr(0, name.find('.'));
                             for (char& c : name)
                                 if (!isalnum((unsigned char)c)) c = '_';
                             return name;
                         });

TEST(Text, FormatRotatesBuffersAndTruncates) {
    const char* a = TextFormat("%d / 100", 7);
    const char* b = TextFormat("TARGET FPS: %d", 120);
    // The first result is read only after the second call, so a single shared buffer would fail
    // here.
    EXPECT_STREQ(a, "7 / 100");
    EXPECT_STREQ(b, "TARGET FPS: 120");
    std::string longText(5000, 'x');
    // 5000 characters are cut to 1023, which with the terminator fill a buffer of 1024.
    EXPECT_EQ(std::string(TextFormat("%s", longText.c_str())).size(), 1023u);
}

}  // namespace

GFX_TEST_MAIN()
