// 2D drawing through the real renderer: shapes land on the pixels they name,
// textures scale and tint, colours fade by the documented rule.
#include <cmath>
#include <cstdlib>
#include <vector>

#include "gfx_fixture.h"
#include "raylib.h"
#include "rlgl.h"

using namespace gfxtest;

namespace {

// Draws 2D shapes, textures and transformed rectangles into a frame, then compares chosen pixels
// of the image with the colours they should hold. A drawing test follows one path: DrawFrame runs
// a lambda of draw calls and returns an Image, the test samples it, and UnloadImage ends it.
// Shapes, fades and point checks run from tables of cases, while TextureDrawing gives its tests a
// fresh four-colour texture. The fade and collision tests call their functions directly and need
// no frame. INK is pure red, so the shape table tells lit from dark by the red channel alone.
constexpr Color INK{255, 0, 0, 255};

struct Point {
    int x, y;
};

// A raylib Matrix keeps its x and y translation in m12 and m13. Only those two are compared, so a
// scale in the same matrix does not matter here.
void ExpectTranslation(const Matrix& m, float x, float y) {
    EXPECT_FLOAT_EQ(m.m12, x);
    EXPECT_FLOAT_EQ(m.m13, y);
}

// One row of the shape table. Dark pixels just outside an edge, listed beside lit ones just inside
// it, catch a shape that is a pixel too large as well as one that is too small.
struct ShapeCase {
    // Becomes the suffix of the test's name, so it must be unique within the table and hold only
    // letters, digits and underscores, as GoogleTest demands.
    const char* name;
    std::function<void()> draw;
    // May be empty: CircleLines lists no lit pixels, because CircleOutlineRunsAlongTheRadius looks
    // for its outline in small windows instead.
    std::vector<Point> lit;
    std::vector<Point> dark;
};

// The table registers this suite as Pixels/Shapes, which keeps it apart from the plain
// TEST(Shapes, ...) cases that do not use this fixture.
class Shapes : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(Shapes, LightExactlyTheirPixels) {
    const ShapeCase& c = GetParam();
    Image shot = DrawFrame(c.draw);
    // Stops before the loops, which would otherwise sample an image that has no pixels.
    ASSERT_NE(shot.data, nullptr);
    for (Point p : c.lit) EXPECT_EQ(GetImageColor(shot, p.x, p.y).r, 255) << "lit at " << p.x << "," << p.y;
    for (Point p : c.dark) EXPECT_EQ(GetImageColor(shot, p.x, p.y).r, 0) << "dark at " << p.x << "," << p.y;
    UnloadImage(shot);
}

// Edges are half-open: a rectangle at x 10 with width 20 lights columns 10 to 29 and leaves 30
// dark. In the RectanglePro case the point (10, 5) of the 20 x 10 rectangle is pinned to (400,
// 100) and a quarter turn swaps its sides, so it covers x 395 to 405 and y 90 to 110.
INSTANTIATE_TEST_SUITE_P(
    Pixels, Shapes,
    ::
        testing::
            Values(
                ShapeCase{"Rectangle",
                          [] { DrawRectangle(10, 10, 20, 10, INK); },
                          {{10, 10}, {29, 10}, {10, 19}, {29, 19}},
                          {{9, 10}, {30, 10}, {10, 9}, {10, 20}}},
                ShapeCase{"RectangleRec",
                          [] {
                              DrawRectangleRec({40.0f, 10.0f, 5.0f, 5.0f}, INK);
                          },
                          {{40, 10}, {44, 14}},
                          {{45, 10}, {40, 15}}},
                ShapeCase{"RectangleLines",
                          [] { DrawRectangleLines(50, 10, 20, 10, INK); },
                          {{50, 10}, {69, 10}, {50, 19}, {69, 19}, {60, 10}, {50, 15}, {69, 15}},
                          {{51, 11}, {60, 15}, {68, 18}, {70, 10}, {50, 20}}},
                ShapeCase{
                    "RectangleLinesExWhole",
                    [] {
                        // The border grows inward from the rectangle: with thickness 3 the left
                        // side takes columns 100 to 102 and the right side 137 to 139, so 103 and
                        // 136 already belong to the empty inside.
                        DrawRectangleLinesEx({100, 10, 40, 30}, 3, INK);
                    },
                    {{100, 20}, {102, 20}, {137, 20}, {139, 20}, {120, 10}, {120, 12}, {120, 37}, {120, 39}},
                    {{103, 20}, {136, 20}, {120, 13}, {120, 36}, {99, 20}, {140, 20}}},
                ShapeCase{"RectangleLinesExFractional",
                          [] {
                              // A pixel is filled when its centre is covered. The left border runs
                              // from 150 to 151.5, which covers the centre of column 150 and ends
                              // exactly on that of 151. Columns 151 and 188 could therefore go
                              // either way and are left out of both lists.
                              DrawRectangleLinesEx({150, 10, 40, 30}, 1.5f, INK);
                          },
                          {{150, 20}, {189, 20}, {170, 10}, {170, 39}},
                          {{152, 20}, {187, 20}, {170, 12}, {170, 37}, {170, 25}}},
                ShapeCase{"Line",
                          [] { DrawLine(10, 50, 40, 50, INK); },
                          {{10, 50}, {25, 50}, {39, 50}},
                          {{25, 49}, {25, 51}, {9, 50}, {41, 50}}},
                ShapeCase{"VerticalLine",
                          [] { DrawLine(60, 50, 60, 70, INK); },
                          {{59, 50}, {59, 60}, {59, 69}},  // along the pixel edge: the column left of it
                          {{58, 60}, {60, 60}, {59, 70}}},
                ShapeCase{"UpwardVerticalLine",
                          [] { DrawLine(80, 70, 80, 50, INK); },
                          {{79, 50}, {79, 69}},  // the same pixels whichever way it runs
                          {{79, 70}, {79, 49}, {80, 60}}},
                ShapeCase{"ThickLine",
                          [] {
                              // The thickness is split evenly about the line: 4 pixels around y 80
                              // give rows 78 to 81.
                              DrawLineEx({10, 80}, {60, 80}, 4, INK);
                          },
                          {{30, 78}, {30, 79}, {30, 80}, {30, 81}},
                          {{30, 76}, {30, 82}, {8, 80}, {62, 80}}},
                ShapeCase{"Circle",
                          [] { DrawCircle(100, 100, 20, INK); },
                          {{100, 100}, {115, 100}, {100, 85}, {85, 100}, {110, 110}},
                          {{122, 100}, {100, 122}, {115, 115}, {78, 100}}},
                ShapeCase{
                    "CircleLines",
                    [] { DrawCircleLines(200, 100, 20, INK); },
                    {},
                    {{200, 100}, {210, 100}, {190, 95}, {223, 100}, {200, 77}}},
                ShapeCase{
                    "Triangle",
                    [] {
                        // The corners run counter-clockwise on screen, the order raylib needs to
                        // keep the triangle from being culled. The slanted side follows x - 300 =
                        // y - 10, so (310, 40) is inside and (330, 20) outside.
                        DrawTriangle({300, 10}, {300, 50}, {340, 50}, INK);
                    },
                    {{302, 48}, {310, 40}},
                    {{330, 20}, {299, 30}}},
                ShapeCase{"RectanglePro",
                          [] { DrawRectanglePro({400, 100, 20, 10}, {10, 5}, 90, INK); },
                          {{400, 100}, {396, 91}, {403, 108}},
                          {{392, 100}, {408, 100}}},
                ShapeCase{"Pixel",
                          [] { DrawPixel(500, 60, INK); },
                          {{500, 60}},
                          {{501, 60}, {500, 61}, {499, 60}}}),
    [](const ::testing::TestParamInfo<ShapeCase>& info) { return std::string(info.param.name); });

TEST(Shapes, CircleOutlineRunsAlongTheRadius) {
    Image shot = DrawFrame([] { DrawCircleLines(200, 100, 20, INK); });
    // The outline may fall on either side of the exact radius, so each check accepts a hit
    // anywhere in a 4 x 4 window around the expected point, here x 220.
    EXPECT_TRUE(AnyLit(shot, 218, 98, 4, 4));   // right
    EXPECT_TRUE(AnyLit(shot, 178, 98, 4, 4));   // left
    EXPECT_TRUE(AnyLit(shot, 198, 78, 4, 4));   // top
    EXPECT_TRUE(AnyLit(shot, 198, 118, 4, 4));  // bottom
    Rectangle box = LitBounds(shot);
    // A diameter of 40 plus the one-pixel line gives 41.
    EXPECT_NEAR(box.width, 41, 2);
    EXPECT_NEAR(box.height, 41, 2);
    UnloadImage(shot);
}

TEST(Shapes, TranslucentColourBlendsOverWhatIsBelow) {
    Image shot = DrawFrame([] {
        DrawRectangle(0, 0, 100, 100, WHITE);
        // Fade truncates 127.5 to alpha 127, so white keeps 128/255 of its value and the left half
        // reads 128. Column 60 lies outside this rectangle and stays white.
        DrawRectangle(0, 0, 50, 100, Fade(BLACK, 0.5f));
    });
    EXPECT_TRUE(Near(GetImageColor(shot, 10, 10), {128, 128, 128, 255})) << Str(GetImageColor(shot, 10, 10));
    EXPECT_TRUE(Near(GetImageColor(shot, 60, 10), WHITE));
    UnloadImage(shot);
}

// A 2 x 2 texture of four colours, drawn scaled to 40 x 40.
class TextureDrawing : public ::testing::Test {
  protected:
    // Four different corner colours, so that a mirrored, flipped or turned texture shows up as the
    // wrong colour at a sampled corner.
    static constexpr Color TOP_LEFT{200, 0, 0, 255}, TOP_RIGHT{0, 200, 0, 255};
    static constexpr Color BOTTOM_LEFT{0, 0, 200, 255}, BOTTOM_RIGHT{200, 200, 200, 255};
    void SetUp() override {
        // Allocated with malloc because the Image takes the block over and UnloadImage frees it.
        Color* pixels = static_cast<Color*>(malloc(4 * sizeof(Color)));
        // Pixels are stored row by row from the top: indices 0 and 1 form the upper row, 2 and 3
        // the lower one.
        pixels[0] = TOP_LEFT, pixels[1] = TOP_RIGHT, pixels[2] = BOTTOM_LEFT, pixels[3] = BOTTOM_RIGHT;
        Image image{pixels, 2, 2, 1, PIXELFORMAT_UNCOMPRESSED_R8G8B8A8};
        texture = LoadTextureFromImage(image);
        UnloadImage(image);
        // Comes after UnloadImage so that a failed load does not leak the pixels. GoogleTest skips
        // the test body after this failure but still runs TearDown.
        ASSERT_NE(texture.id, 0u);
    }
    void TearDown() override { UnloadTexture(texture); }
    Texture2D texture{};
};

TEST_F(TextureDrawing, ProScalesToTheDestination) {
    // A lambda cannot name a class member in its capture list, so the texture handle goes through
    // a local copy.
    Texture2D t = texture;
    // Each of the two texels per axis covers 20 pixels. The colour must change exactly between 319
    // and 320, and the quad must end before 340, which leaves no room for smoothing between
    // texels.
    Image shot = DrawFrame([t] { DrawTexturePro(t, {0, 0, 2, 2}, {300, 200, 40, 40}, {0, 0}, 0, WHITE); });
    EXPECT_TRUE(Near(GetImageColor(shot, 300, 200), TOP_LEFT));
    EXPECT_TRUE(Near(GetImageColor(shot, 319, 219), TOP_LEFT));
    EXPECT_TRUE(Near(GetImageColor(shot, 320, 200), TOP_RIGHT));
    EXPECT_TRUE(Near(GetImageColor(shot, 339, 239), BOTTOM_RIGHT));
    EXPECT_TRUE(Near(GetImageColor(shot, 300, 239), BOTTOM_LEFT));
    EXPECT_TRUE(Near(GetImageColor(shot, 340, 200), BLACK));
    EXPECT_TRUE(Near(GetImageColor(shot, 300, 240), BLACK));
    UnloadImage(shot);
}

TEST_F(TextureDrawing, FadedTintHalvesTheColourOverBlack) {
    Texture2D t = texture;
    Image shot = DrawFrame([t] {
        DrawTexturePro(t, {0, 0, 2, 2}, {300, 200, 40, 40}, {0, 0}, 0, Fade(WHITE, 0.5f));
    });
    // alpha 127 of 255 over black
    EXPECT_TRUE(Near(GetImageColor(shot, 305, 205), {100, 0, 0, 255})) << Str(GetImageColor(shot, 305, 205));
    EXPECT_TRUE(Near(GetImageColor(shot, 335, 235), {100, 100, 100, 255}));
    UnloadImage(shot);
}

TEST_F(TextureDrawing, OriginShiftsAndRotationTurnsAboutIt) {
    Texture2D t = texture;
    Image shot = DrawFrame([t] {
        // The origin is the point of the quad that lands on the destination position, so this one
        // starts at 300 - 20 and covers 280 to 319 on both axes.
        DrawTexturePro(t, {0, 0, 2, 2}, {300, 300, 40, 40}, {20, 20}, 0, WHITE);
        // 90 degrees clockwise on screen about (500, 300): the top-left quadrant goes top-right.
        DrawTexturePro(t, {0, 0, 2, 2}, {500, 300, 40, 40}, {20, 20}, 90, WHITE);
    });
    EXPECT_TRUE(Near(GetImageColor(shot, 281, 281), TOP_LEFT));
    EXPECT_TRUE(Near(GetImageColor(shot, 318, 318), BOTTOM_RIGHT));
    EXPECT_TRUE(Near(GetImageColor(shot, 322, 300), BLACK));
    EXPECT_TRUE(Near(GetImageColor(shot, 510, 290), TOP_LEFT)) << Str(GetImageColor(shot, 510, 290));
    // The quarter turn also carries the bottom-left quadrant up to the top-left, which a turn in
    // the other direction would not do.
    EXPECT_TRUE(Near(GetImageColor(shot, 490, 290), BOTTOM_LEFT)) << Str(GetImageColor(shot, 490, 290));
    UnloadImage(shot);
}

TEST_F(TextureDrawing, NegativeSourceWidthMirrors) {
    Texture2D t = texture;
    // The minus sign on the source width only reverses the horizontal lookup. The destination
    // stays at 300 to 339, with the right-hand texels now on the left.
    Image shot = DrawFrame([t] { DrawTexturePro(t, {0, 0, -2, 2}, {300, 200, 40, 40}, {0, 0}, 0, WHITE); });
    EXPECT_TRUE(Near(GetImageColor(shot, 305, 205), TOP_RIGHT));
    EXPECT_TRUE(Near(GetImageColor(shot, 335, 205), TOP_LEFT));
    UnloadImage(shot);
}

TEST_F(TextureDrawing, TextureExScalesAndTextureWithIdZeroDrawsNothing) {
    Texture2D t = texture;
    Image shot = DrawFrame([t] {
        DrawTextureEx(t, {100, 100}, 0, 10, WHITE);
        // The size is 50 x 50 and the tint opaque, so the zero id is the one thing that can keep
        // this from showing at (210, 210).
        DrawTexture(Texture2D{0, 50, 50, 1, PIXELFORMAT_UNCOMPRESSED_R8G8B8A8}, 200, 200, WHITE);
    });
    EXPECT_TRUE(Near(GetImageColor(shot, 119, 119), BOTTOM_RIGHT));
    EXPECT_TRUE(Near(GetImageColor(shot, 120, 100), BLACK));
    EXPECT_TRUE(Near(GetImageColor(shot, 210, 210), BLACK));
    UnloadImage(shot);
}

TEST(TextureFilter, BilinearBlendsNeighboursPointKeepsThem) {
    Color* pixels = static_cast<Color*>(malloc(2 * sizeof(Color)));
    pixels[0] = BLACK, pixels[1] = WHITE;
    Image image{pixels, 2, 1, 1, PIXELFORMAT_UNCOMPRESSED_R8G8B8A8};
    Texture2D texture = LoadTextureFromImage(image);
    UnloadImage(image);
    // This frame must be finished before SetTextureFilter below, since the filter belongs to the
    // texture and not to a single draw call.
    Image point = DrawFrame([&] {
        DrawTexturePro(texture, {0, 0, 2, 1}, {0, 0, 100, 10}, {0, 0}, 0, WHITE);
    });
    SetTextureFilter(texture, TEXTURE_FILTER_BILINEAR);
    Image smooth = DrawFrame([&] {
        DrawTexturePro(texture, {0, 0, 2, 1}, {0, 0, 100, 10}, {0, 0}, 0, WHITE);
    });
    EXPECT_EQ(GetImageColor(point, 45, 5).r, 0);
    EXPECT_EQ(GetImageColor(point, 55, 5).r, 255);
    // Stretched to 100 pixels, the two texels have their centres at x 25 and 75. Pixel 50 lies
    // halfway, so the blend of 0 and 255 comes out near 128.
    EXPECT_NEAR(GetImageColor(smooth, 50, 5).r, 128, 10);
    UnloadImage(point);
    UnloadImage(smooth);
    UnloadTexture(texture);
}

struct FadeCase {
    float alpha;
    unsigned char byte;
};

class Fading : public ::testing::TestWithParam<FadeCase> {};

TEST_P(Fading, ClampsAndTruncates) {
    Color c = Fade(Color{10, 20, 30, 255}, GetParam().alpha);
    EXPECT_EQ(c.a, GetParam().byte);
    EXPECT_EQ(c.r, 10);
    EXPECT_EQ(c.b, 30);
    // The colour starts with alpha 7 to show that the old alpha is replaced and does not scale the
    // result.
    EXPECT_EQ(ColorAlpha(Color{10, 20, 30, 7}, GetParam().alpha).a, GetParam().byte);
}

// NAN is false in both the below-zero and the above-one comparison, so a plain two-sided clamp
// would let it reach the conversion to a byte, which is undefined for it. The expected result is
// 0.
INSTANTIATE_TEST_SUITE_P(Alpha, Fading,
                         ::testing::Values(FadeCase{0.35f, 89}, FadeCase{0.5f, 127}, FadeCase{0.7f, 178},
                                           FadeCase{0.85f, 216}, FadeCase{0.0f, 0}, FadeCase{1.0f, 255},
                                           FadeCase{-3.0f, 0}, FadeCase{7.0f, 255}, FadeCase{NAN, 0}));

struct PointRecCase {
    Vector2 point;
    bool inside;
};

class PointInRectangle : public ::testing::TestWithParam<PointRecCase> {};

// For this rectangle x must lie in 10 up to but not including 110, and y in 20 up to but not
// including 70. Rectangles that share an edge therefore never both contain a point on it.
TEST_P(PointInRectangle, LeftAndTopEdgesInsideRightAndBottomOutside) {
    EXPECT_EQ(CheckCollisionPointRec(GetParam().point, {10, 20, 100, 50}), GetParam().inside);
}

INSTANTIATE_TEST_SUITE_P(Edges, PointInRectangle,
                         ::testing::Values(PointRecCase{{10, 20}, true}, PointRecCase{{109.9f, 69.9f}, true},
                                           PointRecCase{{110, 30}, false}, PointRecCase{{30, 70}, false},
                                           PointRecCase{{9.99f, 30}, false},
                                           PointRecCase{{50, 19.99f}, false}));

TEST(Collision, RectanglesOverlapOnlyWithArea) {
    EXPECT_TRUE(CheckCollisionRecs({0, 0, 10, 10}, {5, 5, 10, 10}));
    // The two share the edge at x 10 but no area, which does not count as a collision.
    EXPECT_FALSE(CheckCollisionRecs({0, 0, 10, 10}, {10, 0, 10, 10}));
    EXPECT_FALSE(CheckCollisionRecs({0, 0, 10, 10}, {0, 20, 10, 10}));
}

TEST(MatrixStack, TransformMovesWhatIsDrawnUntilPopped) {
    Image shot = DrawFrame([] {
        rlPushMatrix();
        rlTranslatef(100, 50, 0);
        rlScalef(2, 2, 1);
        // The later scale acts on vertices before the translation does, so the offset stays 100,
        // 50. In the opposite order it would have been doubled to 200, 100.
        ExpectTranslation(rlGetMatrixTransform(), 100, 50);
        DrawRectangle(0, 0, 10, 10, INK);  // lands on 100..119 x 50..69
        rlPopMatrix();
        // Drawn after the pop, so it must cover 0 to 4 at its own size. A transform left in place
        // would move it to 100, 50.
        DrawRectangle(0, 0, 5, 5, INK);
    });
    EXPECT_EQ(GetImageColor(shot, 100, 50).r, 255);
    EXPECT_EQ(GetImageColor(shot, 119, 69).r, 255);
    EXPECT_EQ(GetImageColor(shot, 120, 60).r, 0);
    EXPECT_EQ(GetImageColor(shot, 4, 4).r, 255);
    EXPECT_EQ(GetImageColor(shot, 6, 6).r, 0);
    UnloadImage(shot);
}

TEST(Batch, ManyShapesInOneFrameAllArrive) {
    // More vertices than one batch holds: the batch must flush and go on.
    Image shot = DrawFrame([] {
        // Each rectangle gets a pixel of its own: 20000 of them fill 25 rows of 800, from y 400 to
        // 424. At four corners each that makes 80000 vertices.
        for (int i = 0; i < 20000; i++) DrawRectangle(i % 800, 400 + (i / 800) % 40, 1, 1, INK);
    });
    EXPECT_EQ(GetImageColor(shot, 0, 400).r, 255);
    EXPECT_EQ(GetImageColor(shot, 799, 424).r, 255);  // the last one drawn
    UnloadImage(shot);
}

TEST(Batch, FlushesThatOutgrowTheBufferEachDrawTheirOwnShapes) {
    // Each flush goes behind the previous ones in the vertex buffer until it
    // is full and starts over; every flush must draw the shapes given to it.
    const Color marks[] = {RED, GREEN, BLUE, YELLOW, MAGENTA, SKYBLUE, ORANGE, LIME};
    const int groups = sizeof marks / sizeof marks[0];
    Image shot = DrawFrame([&] {
        for (int g = 0; g < groups; g++) {
            // These add 8000 vertices to each group without touching a visible pixel, because they
            // end at -40 on both axes.
            for (int i = 0; i < 2000; i++) DrawRectangle(-50, -50, 10, 10, WHITE);  // fills, off screen
            DrawRectangle(10 + g * 40, 20, 30, 30, marks[g]);
            // Ends the group with a flush of its own, so the next group's vertices go to a new
            // place in the buffer.
            rlDrawRenderBatchActive();
        }
    });
    for (int g = 0; g < groups; g++) {
        Color c = GetImageColor(shot, 25 + g * 40, 35);
        // Samples the middle of the 30 x 30 mark with zero tolerance. A flush that drew another
        // group's range would leave this mark missing or in the wrong colour.
        EXPECT_TRUE(Near(c, marks[g], 0)) << "group " << g << ": " << Str(c);
    }
    UnloadImage(shot);
}

}  // namespace

GFX_TEST_MAIN()
