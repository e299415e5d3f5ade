// Text through the real renderer: a TrueType font and the built-in default
// font draw where they are asked to; measuring follows the documented rules;
// a font that fails to load falls back to the default font.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <vector>

#include "gfx_fixture.h"
#include "raylib.h"
#include "scratch_folder.h"

using namespace gfxtest;

namespace {

constexpr Color INK{255, 0, 0, 255};

class TrueTypeFont : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { font = LoadFont(TEST_FONT); }
    static void TearDownTestSuite() { UnloadFont(font); }
    static Font font;
};
Font TrueTypeFont::font{};

int AdvanceOf(const Font& f, char c) {
    for (int i = 0; i < f.glyphCount; i++)
        if (f.glyphs[i].value == c) return f.glyphs[i].advanceX;
    return -1;
}

TEST_F(TrueTypeFont, LoadsPrintableAsciiAtSize32) {
    EXPECT_TRUE(IsFontValid(font));
    EXPECT_EQ(font.baseSize, 32);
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
    float scale = c.size / font.baseSize;
    float expected = 0;
    int count = 0;
    for (const char* p = c.text; *p; p++, count++) expected += AdvanceOf(font, *p) * scale;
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
    EXPECT_FLOAT_EQ(MeasureTextEx(font, "A", 32, 100).x, MeasureTextEx(font, "A", 32, 0).x);
    EXPECT_FLOAT_EQ(MeasureTextEx(font, "", 20, 2).x, 0);
}

TEST_F(TrueTypeFont, LinesStackAndTheWidestLineCounts) {
    Vector2 two = MeasureTextEx(font, "WW\ni", 20, 2);
    EXPECT_FLOAT_EQ(two.y, 20 + 2 + 20);
    EXPECT_FLOAT_EQ(two.x, MeasureTextEx(font, "WW", 20, 2).x);
}

TEST_F(TrueTypeFont, DrawsWithinTheMeasuredBox) {
    Font f = font;
    Image shot = DrawFrame([f] { DrawTextEx(f, "HELLO", {100, 100}, 40, 2, INK); });
    Rectangle lit = LitBounds(shot);
    Vector2 size = MeasureTextEx(font, "HELLO", 40, 2);
    ASSERT_GT(lit.width, 0);
    EXPECT_GE(lit.x, 100);
    EXPECT_LE(lit.x, 106);  // the H's side bearing
    EXPECT_LE(lit.x + lit.width, 100 + size.x + 1);
    EXPECT_GT(lit.width, size.x * 0.8f);
    EXPECT_GE(lit.y, 100);
    EXPECT_LE(lit.y + lit.height, 140);
    EXPECT_GT(lit.height, 20);  // capitals fill most of the line
    UnloadImage(shot);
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
        EXPECT_EQ(MeasureText("Hello", size), (int)MeasureTextEx(def, "Hello", size, size / 10).x) << size;
        EXPECT_FLOAT_EQ(MeasureTextEx(def, "Hello", size, 0).y, size);
    }
    EXPECT_GT(MeasureText("WWW", 20), MeasureText("iii", 20));
    EXPECT_EQ(MeasureText("", 20), 0);
    EXPECT_EQ(MeasureText(nullptr, 20), 0);
}

TEST(DefaultFont, FpsCounterDrawsItsText) {
    Image shot = DrawFrame([] { DrawFPS(10, 10); });
    Rectangle lit = LitBounds(shot, -1);  // any colour: green, orange or red by rate
    int anyX = 0;
    for (int y = 10; y < 30; y++)
        for (int x = 10; x < 120; x++) {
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
    static void SetUpTestSuite() {
        dir = support::MakeScratchFolder("engine-gfx-broken-fonts");
        std::ifstream real(TEST_FONT, std::ios::binary);
        std::vector<char> bytes((std::istreambuf_iterator<char>(real)), {});
        Write("empty.ttf", {});
        Write("truncated.ttf", std::vector<char>(bytes.begin(), bytes.begin() + 2000));
        Write("header-only.ttf", std::vector<char>(bytes.begin(), bytes.begin() + 12));
        std::string text = "this is not a font\n";
        Write("text.ttf", std::vector<char>(text.begin(), text.end()));
        std::vector<char> zeros(4096, 0);
        Write("zeros.ttf", zeros);
    }
    static void TearDownTestSuite() { support::RemoveScratchFolder(dir); }
    static void Write(const char* name, const std::vector<char>& data) {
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
    EXPECT_GT(lit.width, 50);
    EXPECT_EQ(memcmp(withFailed.data, withDefault.data, (size_t)WIDTH * HEIGHT * 4), 0);
    UnloadImage(withFailed);
    UnloadImage(withDefault);
    UnloadFont(font);
}

INSTANTIATE_TEST_SUITE_P(Corpus, BrokenFonts,
                         ::testing::Values("missing.ttf", "empty.ttf", "truncated.ttf", "header-only.ttf",
                                           "text.ttf", "zeros.ttf"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             std::string name = info.param;
                             name = name.substr(0, name.find('.'));
                             for (char& c : name)
                                 if (!isalnum((unsigned char)c)) c = '_';
                             return name;
                         });

TEST(Text, FormatRotatesBuffersAndTruncates) {
    const char* a = TextFormat("%d / 100", 7);
    const char* b = TextFormat("TARGET FPS: %d", 120);
    EXPECT_STREQ(a, "7 / 100");
    EXPECT_STREQ(b, "TARGET FPS: 120");
    std::string longText(5000, 'x');
    EXPECT_EQ(std::string(TextFormat("%s", longText.c_str())).size(), 1023u);
}

}  // namespace

GFX_TEST_MAIN()
