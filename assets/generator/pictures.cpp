/*
 * Paints three pictures from code, using distance fields for lettering, line segments for webs and
 * seeded noise for texture. A title is first shaped into a distance field, then gets its backing
 * of shadow, glow and outline, and its fill last, so the letters cover what lies beneath. The
 * skyline is built back to front: sky, sun and clouds, then stars, three layers of buildings and a
 * street glow. Random choices come from fixed seeds, so a rerun repeats them.
 */
#include "pictures.h"

#include <algorithm>
#include <cmath>

#include "random.h"

namespace {

const float kPi = 3.14159265358979f;

// Per-pixel colour of a filled title, given its row (so gradients can run
// from top to bottom of the ink).
using FillFn = Rgba (*)(float rowFraction);

struct TitleStyle {
    float outline;  // dark border width, pixels
    Rgba outlineColour;
    float shadowOffsetX, shadowOffsetY;
    float shadowAlpha;
    // The distance over which the glow drops to about 37 percent (1/e), not the distance where it
    // ends.
    float glowRadius;  // 0 for none
    Rgba glowColour;
    FillFn fill;
};

// One laid-out line of text, ready to be painted by the two functions below.
struct Title {
    // One value per canvas pixel: negative outside the letters, growing toward and into them.
    Field distance;
    // Highest and lowest rows with ink over the whole line; the fill's gradient spans them.
    float inkTop, inkBottom;
    std::vector<PlacedGlyph> glyphs;
};

// Lays the text out twice: once at baseline 0 to measure its ink, then in place, so that the
// middle of the ink and not the baseline falls on centreY. Ink from -80 to 0 with centreY 100 has
// its middle at -40, which puts the baseline on 140 and the ink between 60 and 140.
Title ShapeTitle(const TrueTypeFont& font, const std::string& text, int width, int height, float pixelHeight,
                 float centreX, float centreY, float tracking) {
    // The field starts far outside the 32-pixel range used below, so pixels no glyph reaches get
    // neither glow nor outline.
    Title title{MakeField(width, height, -64.0f), 0.0f, 0.0f, {}};
    float lineWidth = LineWidth(font, text, pixelHeight, tracking);
    std::vector<PlacedGlyph> probe = LayoutLine(font, text, pixelHeight, 0.0f, 0.0f, tracking);
    float top = 1e9f, bottom = -1e9f;
    for (const PlacedGlyph& g : probe) {
        // A glyph without ink, such as a space, must not stretch the measured rows.
        if (g.inkRight <= g.inkLeft) continue;
        top = std::min(top, g.inkTop);
        bottom = std::max(bottom, g.inkBottom);
    }
    // Whole-pixel positions keep the baseline from falling between two rows.
    float baseline = std::round(centreY - (top + bottom) * 0.5f);
    title.glyphs =
        LayoutLine(font, text, pixelHeight, std::round(centreX - lineWidth * 0.5f), baseline, tracking);
    for (const PlacedGlyph& g : title.glyphs)
        AddGlyphDistance(title.distance, font, g, pixelHeight, baseline, 32.0f);
    title.inkTop = baseline + top;
    title.inkBottom = baseline + bottom;
    return title;
}

// Shadow, glow and outline under the letters.
void PaintTitleBacking(Canvas& canvas, const Title& title, const TitleStyle& style) {
    const Field& d = title.distance;
    if (style.shadowAlpha > 0.0f) {
        // The shadow is the outlined shape, not the bare letters, painted into a field of its own
        // and blurred there.
        Field shadow = MakeField(d.width, d.height, 0.0f);
        for (size_t i = 0; i < shadow.values.size(); ++i)
            shadow.values[i] = CoverageAt(d, int(i), style.outline);
        BlurField(shadow, 5, 3);
        for (int y = 0; y < canvas.height; ++y)
            for (int x = 0; x < canvas.width; ++x) {
                // Looks back by the offset to find the shadow's source: with offsets 10 and 12,
                // pixel (110, 112) takes the value at (100, 100), so the shadow falls to the right
                // and below. Fractions of an offset are dropped.
                int sx = x - int(style.shadowOffsetX), sy = y - int(style.shadowOffsetY);
                if (sx < 0 || sy < 0 || sx >= d.width || sy >= d.height) continue;
                BlendPixel(canvas, x, y, Rgb(0, 0, 0, style.shadowAlpha),
                           shadow.values[size_t(sy * d.width + sx)]);
            }
    }
    for (int y = 0; y < canvas.height; ++y)
        for (int x = 0; x < canvas.width; ++x) {
            // One index serves both canvas and field, so the two must have the same width.
            int i = y * canvas.width + x;
            float distance = d.values[size_t(i)];
            // The glow reaches exactly zero well inside the field's 32-pixel
            // range, so it leaves no haze over the rest of the picture.
            if (style.glowRadius > 0.0f && distance < 0.0f)
                BlendPixel(
                    canvas, x, y, style.glowColour,
                    std::exp(distance / style.glowRadius) * (1.0f - SmoothStep(0.0f, 28.0f, -distance)));
            // Comes after the glow on the same pixel, so the outline lies over it. Its coverage
            // takes in the letters themselves too, which is why the fill has to be painted later.
            BlendPixel(canvas, x, y, style.outlineColour, CoverageAt(d, i, style.outline));
        }
}

// The colour depends on the row alone, so it is worked out once per row. With ink from row 100 to
// 300, row 150 asks the style for 0.25; rows beyond the ink are held at 0 or 1.
void PaintTitleFill(Canvas& canvas, const Title& title, const TitleStyle& style) {
    for (int y = 0; y < canvas.height; ++y) {
        Rgba colour = style.fill(Clamp01((y - title.inkTop) / (title.inkBottom - title.inkTop)));
        for (int x = 0; x < canvas.width; ++x)
            BlendPixel(canvas, x, y, colour, CoverageAt(title.distance, y * canvas.width + x, 0.0f));
    }
}

// Blends between the two stops around t and holds the end colours beyond them. Positions in at
// must rise strictly, since their differences are divided by. For LogoFill, t = 0.525 lies between
// 0.35 and 0.7 and gives (0.525 - 0.35) / 0.35 = 0.5, halfway from the second stop to the third.
Rgba Gradient(const Rgba* stops, const float* at, int count, float t) {
    if (t <= at[0]) return stops[0];
    for (int i = 1; i < count; ++i)
        if (t <= at[i]) return Mix(stops[i - 1], stops[i], (t - at[i - 1]) / (at[i] - at[i - 1]));
    return stops[count - 1];
}

Rgba LogoFill(float t) {
    static const Rgba stops[] = {Rgb(255, 96, 88), Rgb(228, 30, 44), Rgb(176, 12, 30), Rgb(112, 6, 20)};
    static const float at[] = {0.0f, 0.35f, 0.7f, 1.0f};
    return Gradient(stops, at, 4, t);
}

Rgba BannerFill(float t) {
    static const Rgba stops[] = {Rgb(255, 110, 100), Rgb(230, 28, 36), Rgb(150, 0, 12)};
    static const float at[] = {0.0f, 0.45f, 1.0f};
    return Gradient(stops, at, 3, t);
}

// A spider web: spokes from a hub and straight threads between neighbouring
// spokes, the way real orb webs are spun.
void DrawWeb(Canvas& canvas, float hubX, float hubY, float radiusX, float radiusY, float firstAngle,
             float lastAngle, int spokes, const float* rings, int ringCount, float spokeWidth,
             float threadWidth, Rgba colour) {
    // On a full circle the last angle is the first one again, so 8 spokes make 8 steps of 45
    // degrees. An open arc has a spoke at both ends, so 5 spokes over a quarter turn make 4 steps
    // of 22.5 degrees; it needs at least two spokes, as steps is a divisor. The small tolerance
    // absorbs float rounding.
    bool fullCircle = lastAngle - firstAngle >= 2.0f * kPi - 1e-3f;
    int steps = fullCircle ? spokes : spokes - 1;
    // Fraction 0 is the hub and 1 the rim; separate radii let the web be an ellipse.
    auto point = [&](int spoke, float fraction, float& x, float& y) {
        float angle = firstAngle + (lastAngle - firstAngle) * float(spoke) / float(steps);
        x = hubX + std::cos(angle) * radiusX * fraction;
        y = hubY + std::sin(angle) * radiusY * fraction;
    };
    for (int s = 0; s < spokes; ++s) {
        float x, y;
        point(s, 1.0f, x, y);
        DrawSegment(canvas, hubX, hubY, x, y, spokeWidth, colour);
    }
    for (int r = 0; r < ringCount; ++r)
        for (int s = 0; s < steps; ++s) {
            float ax, ay, bx, by;
            point(s, rings[r], ax, ay);
            // The remainder joins the last spoke to the first on a full circle. On an arc s + 1
            // stops at spokes - 1, so nothing wraps.
            point((s + 1) % spokes, rings[r], bx, by);
            DrawSegment(canvas, ax, ay, bx, by, threadWidth, colour);
        }
}

}  // namespace

Canvas DrawLogo(const TrueTypeFont& font) {
    const int width = 1000, height = 500;
    const Rgba ink = Rgb(24, 20, 36);
    // Clear pixels still carry a colour, which filtered scaling can pull into the edges; with the
    // ink colour such a fringe stays dark.
    Canvas canvas = MakeCanvas(width, height, Rgba{ink.r, ink.g, ink.b, 0.0f});

    // Strokes stay at least 10 pixels wide so that they survive the splash,
    // which shows the logo at a fifth of its size without filtering.
    const float cornerRings[] = {0.3f, 0.55f, 0.8f, 1.0f};
    // Rows grow downward, so angles from 0 to kPi / 2 reach right and down from the top-left
    // corner. The next web mirrors this from the top-right corner with kPi / 2 to kPi.
    DrawWeb(canvas, 0, 0, 190, 190, 0.0f, kPi / 2, 5, cornerRings, 4, 10, 8, Rgb(24, 20, 36, 0.85f));
    DrawWeb(canvas, width, 0, 190, 190, kPi / 2, kPi, 5, cornerRings, 4, 10, 8, Rgb(24, 20, 36, 0.85f));

    TitleStyle style{10.0f, ink, 10.0f, 12.0f, 0.35f, 0.0f, {}, LogoFill};
    // Measures the line at 236 pixels and scales the height to make it about 900 wide: a measured
    // 1180 would give 236 * 900 / 1180 = 180. The fit is approximate because the tracking is the
    // same at both sizes.
    float titleHeight = 236.0f * 900.0f / LineWidth(font, "QUORLEN", 236.0f, 6.0f);
    Title title = ShapeTitle(font, "QUORLEN", width, height, titleHeight, width * 0.5f, 235.0f, 6.0f);

    // The O hangs on a thread from the top edge and holds a web.
    const PlacedGlyph* o = nullptr;
    for (const PlacedGlyph& g : title.glyphs)
        if (g.codepoint == 'O') o = &g;
    // The thread and the O's web go between backing and fill, so the fill covers them wherever
    // they cross the letter's stroke.
    PaintTitleBacking(canvas, title, style);
    if (o) {
        float cx = (o->inkLeft + o->inkRight) * 0.5f, cy = (o->inkTop + o->inkBottom) * 0.5f;
        // 0.45 of the full size is 90 percent of the half size, which ends the spokes a little
        // inside the O's outer edge.
        float rx = (o->inkRight - o->inkLeft) * 0.45f, ry = (o->inkBottom - o->inkTop) * 0.45f;
        // Starts above the canvas so that the stroke's end does not show at the top edge.
        DrawSegment(canvas, cx, -10, cx, o->inkTop + 10, 10, ink);
        const float innerRings[] = {0.3f, 0.62f};
        // A full turn that begins straight up, so the first spoke lines up with the thread.
        DrawWeb(canvas, cx, cy, rx, ry, -kPi / 2, 1.5f * kPi, 8, innerRings, 2, 7, 6, ink);
    }
    PaintTitleFill(canvas, title, style);

    // Zero shadow and glow reduce the backing to a pale outline, which keeps the dark tagline
    // readable on dark backgrounds.
    TitleStyle tagStyle{
        4.0f, Rgb(255, 255, 255, 0.9f), 0, 0, 0, 0, {}, [](float) { return Rgb(40, 36, 58); }};
    Title tagline = ShapeTitle(font, "SWING THE CITY", width, height, 62.0f, width * 0.5f, 405.0f, 12.0f);
    PaintTitleBacking(canvas, tagline, tagStyle);
    PaintTitleFill(canvas, tagline, tagStyle);
    return canvas;
}

Canvas DrawDeathBanner(const TrueTypeFont& font) {
    const int width = 600, height = 200;
    Canvas canvas = MakeCanvas(width, height, Rgb(40, 0, 4, 0.0f));

    // A brushed band that fades out toward its ends.
    for (int y = 0; y < height; ++y) {
        // Rises over rows 28 to 58 and falls over 142 to 172, mirrored about the middle row 100.
        float vertical = SmoothStep(28, 58, float(y)) * (1.0f - SmoothStep(142, 172, float(y)));
        // Two neighbouring rows share one strength between 0.82 and 1, which gives long horizontal
        // streaks; the grain below varies in runs of three pixels.
        float streak = 0.82f + 0.18f * float(HashUnit(7, uint64_t(y / 2)));
        for (int x = 0; x < width; ++x) {
            float horizontal = SmoothStep(0, 130, float(x)) * (1.0f - SmoothStep(470, 600, float(x)));
            float grain = 0.9f + 0.1f * float(HashUnit(11, uint64_t(x / 3), uint64_t(y)));
            BlendPixel(canvas, x, y, Rgb(62, 2, 8, 0.82f), vertical * horizontal * streak * grain);
        }
    }
    // Two thin rules, at equal distances above and below the middle row.
    for (float lineY : {47.0f, 153.0f})
        for (int x = 0; x < width; ++x) {
            float horizontal = SmoothStep(20, 170, float(x)) * (1.0f - SmoothStep(430, 580, float(x)));
            // Strength is full up to one pixel from lineY and zero from two on, so the first rule
            // is solid on rows 46 to 48.
            for (int y = int(lineY) - 3; y <= int(lineY) + 3; ++y)
                BlendPixel(canvas, x, y, Rgb(210, 24, 34, 0.9f),
                           horizontal * Clamp01(2.0f - std::fabs(y - lineY)));
        }

    TitleStyle style{5.0f, Rgb(22, 0, 4), 0.0f, 0.0f, 0.0f, 12.0f, Rgb(255, 30, 30, 0.55f), BannerFill};
    // Fits the line to about 470 of the 600 columns, leaving room at the sides for the glow.
    float titleHeight = 110.0f * 470.0f / LineWidth(font, "YOU DIED", 110.0f, 4.0f);
    Title title = ShapeTitle(font, "YOU DIED", width, height, titleHeight, width * 0.5f, height * 0.5f, 4.0f);
    PaintTitleBacking(canvas, title, style);
    PaintTitleFill(canvas, title, style);
    return canvas;
}

namespace {

const int kSkyWidth = 2048, kSkyHeight = 1024;

// Value noise on a lattice that repeats every `period` cells in x, so that
// the picture's left and right edges meet.
float PeriodicNoise(float x, float y, int period, uint64_t seed) {
    // Floor rather than a plain cast, so that fx and fy stay in 0 to 1 for negative coordinates as
    // well.
    int x0 = int(std::floor(x)), y0 = int(std::floor(y));
    float fx = x - x0, fy = y - y0;
    auto corner = [&](int cx, int cy) {
        // The second remainder is for negative columns: with period 8, column -1 gives -1, then 7.
        // Column 8 becomes 0, which closes the seam.
        int wrapped = ((cx % period) + period) % period;
        return float(HashUnit(seed, uint64_t(wrapped), uint64_t(cy + 100000)));
    };
    // This curve is flat at both ends of a cell, so the lattice lines do not show as creases.
    float sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
    float top = corner(x0, y0) + (corner(x0 + 1, y0) - corner(x0, y0)) * sx;
    float bottom = corner(x0, y0 + 1) + (corner(x0 + 1, y0 + 1) - corner(x0, y0 + 1)) * sx;
    return top + (bottom - top) * sy;
}

// Adds four octaves, each half as strong and twice as fine as the one before. The period doubles
// together with scaleX, so every octave still repeats at exactly kSkyWidth: 8 cells of 256 pixels,
// then 16 of 128. The amplitudes add up to 0.9375, and dividing by that brings the result back to
// the range 0 to 1.
float Clouds(float x, float y) {
    float sum = 0.0f, amplitude = 0.5f;
    int period = 8;
    float scaleX = float(period) / kSkyWidth, scaleY = 1.0f / 60.0f;
    for (int octave = 0; octave < 4; ++octave) {
        sum += amplitude * PeriodicNoise(x * scaleX, y * scaleY, period, 50 + uint64_t(octave));
        amplitude *= 0.5f;
        period *= 2;
        scaleX *= 2;
        scaleY *= 2;
    }
    return sum / 0.9375f;
}

// The last stop lies at 0.78, near row 799; the colour stays the same from there down.
Rgba SkyColour(float y) {
    static const Rgba stops[] = {Rgb(8, 8, 28),    Rgb(30, 18, 62),   Rgb(92, 36, 94),
                                 Rgb(196, 78, 92), Rgb(250, 142, 90), Rgb(255, 190, 120)};
    static const float at[] = {0.0f, 0.28f, 0.46f, 0.6f, 0.7f, 0.78f};
    return Gradient(stops, at, 6, y / kSkyHeight);
}

struct Building {
    int left, right;                      // columns, relative to the layer's start, may pass the width
    int top;                              // row of the roof
    int upperLeft, upperRight, upperTop;  // a narrower top section, empty when upperTop >= top
    int antennaX, antennaTop;             // antennaTop >= upperTop means none
};

struct Layer {
    int start;  // column where the first building begins; the layer wraps around
    // Heights are measured up from this row, but the bodies are painted on down to the bottom
    // edge.
    int groundRow;
    int minHeight, maxHeight, minWidth, maxWidth, maxGap;
    Rgba body, window, windowDark;
    int cellWidth, cellHeight, windowWidth, windowHeight;
    // Share of windows that are lit, from 0 to 1.
    float litShare;
    uint64_t seed;
};

// Cuts the width into adjoining lots and puts one building in each. The draws come from one
// stream, so adding, removing or reordering one changes every building after it.
std::vector<Building> PlaceBuildings(const Layer& layer) {
    Random random{layer.seed};
    std::vector<Building> buildings;
    int x = 0;
    while (x < kSkyWidth) {
        int widthLeft = kSkyWidth - x;
        // A drawn width is replaced when it would leave a sliver: with 150 columns left, a minimum
        // of 50 and a draw of 110, the 40 left over are too few, so this lot takes all 150. It may
        // therefore exceed maxWidth.
        int w = NextInt(random, layer.minWidth, layer.maxWidth);
        // The last building fills the rest exactly, so the layer repeats.
        if (widthLeft - w < layer.minWidth) w = widthLeft;
        // The gap is cut out of the lot itself and limited so that the building keeps its minimum
        // width: a lot of 55 with a minimum of 50 can give up 5 columns at most.
        int gap = std::min(NextInt(random, 0, layer.maxGap), std::max(0, w - layer.minWidth));
        Building b{};
        b.left = x;
        b.right = x + w - gap;
        b.top = layer.groundRow - NextInt(random, layer.minHeight, layer.maxHeight);
        // Equal rows stand for no upper section and no antenna; PaintLayer tests for exactly that.
        b.upperTop = b.top;
        b.antennaTop = b.top;
        if (NextUnit(random) < 0.35) {
            int inset = (b.right - b.left) / NextInt(random, 4, 6);
            b.upperLeft = b.left + inset;
            b.upperRight = b.right - inset;
            b.upperTop = b.top - NextInt(random, 14, 48);
        }
        if (NextUnit(random) < 0.3) {
            b.antennaX = (b.left + b.right) / 2;
            b.antennaTop = b.upperTop - NextInt(random, 24, 70);
        }
        buildings.push_back(b);
        x += w;
    }
    return buildings;
}

// Works column by column and overwrites pixels instead of blending them, so layers have to be
// painted from far to near.
void PaintLayer(Canvas& canvas, const Layer& layer) {
    std::vector<Building> buildings = PlaceBuildings(layer);
    for (size_t index = 0; index < buildings.size(); ++index) {
        const Building& b = buildings[index];
        for (int bx = b.left; bx < b.right; ++bx) {
            // Buildings may run past the right edge; the remainder carries them on at the left.
            int x = (bx + layer.start) % kSkyWidth;
            // The column starts at the highest part standing on it: main roof, upper section or
            // the three-column antenna.
            int roof = b.top;
            if (b.upperTop < b.top && bx >= b.upperLeft && bx < b.upperRight) roof = b.upperTop;
            if (b.antennaTop < b.upperTop && std::abs(bx - b.antennaX) <= 1) roof = b.antennaTop;
            for (int y = std::max(0, roof); y < kSkyHeight; ++y) {
                Rgba colour = layer.body;
                // The window grid begins 4 columns in from the left wall and 8 rows below the main
                // roof. With cells 11 wide and windows 5 wide, the column 17 from the wall gives
                // 13: cell 1, offset 2, which is inside a window.
                int cellX = (bx - b.left - 4) / layer.cellWidth, cellY = (y - b.top - 8) / layer.cellHeight;
                int inX = (bx - b.left - 4) % layer.cellWidth, inY = (y - b.top - 8) % layer.cellHeight;
                // Also keeps out positions left of or above the grid, where the remainders turn
                // negative and would pass the size test.
                bool insideFacade = bx - b.left >= 4 && b.right - bx > 4 && y >= b.top + 8;
                bool lastColumnFits = bx - b.left - 4 - inX + layer.windowWidth <= b.right - b.left - 4;
                if (insideFacade && lastColumnFits && inX < layer.windowWidth && inY < layer.windowHeight) {
                    // Hashing the cell rather than the pixel gives one answer for a whole window.
                    // The factor 4096 sets each building's cells apart from its neighbours'.
                    double lit = HashUnit(layer.seed, index * 4096 + uint64_t(cellX), uint64_t(cellY));
                    if (lit < layer.litShare) {
                        float warmth =
                            float(HashUnit(layer.seed + 1, index * 4096 + uint64_t(cellX), uint64_t(cellY)));
                        colour = Mix(layer.window, Rgb(255, 236, 190), warmth * 0.5f);
                        // Dimmer windows let more of the wall through: the window colour's share
                        // runs from 0.55 to 1.
                        colour = Mix(layer.body, colour, 0.55f + 0.45f * warmth);
                    } else {
                        colour = layer.windowDark;
                    }
                }
                canvas.pixels[size_t(y) * kSkyWidth + size_t(x)] = colour;
            }
        }
    }
}

}  // namespace

// The picture must tile, so each step treats the left and right edges as neighbours: the sun by
// its distance, the clouds by their period, the stars by repeated drawing and the buildings by a
// remainder.
Canvas DrawSkyline() {
    Canvas canvas = MakeCanvas(kSkyWidth, kSkyHeight, Rgb(0, 0, 0));
    const float sunX = 1320.0f, sunY = 640.0f, sunRadius = 100.0f;

    for (int y = 0; y < kSkyHeight; ++y) {
        Rgba sky = SkyColour(float(y));
        float band = SmoothStep(180, 360, float(y)) * (1.0f - SmoothStep(620, 760, float(y)));
        Rgba cloudLit = Mix(Rgb(104, 52, 110), Rgb(255, 150, 120), SmoothStep(300, 720, float(y)));
        for (int x = 0; x < kSkyWidth; ++x) {
            float dx = std::fabs(x - sunX);
            // Takes the shorter way round: column 100 is 1220 from the sun directly but 828 across
            // the seam.
            dx = std::min(dx, kSkyWidth - dx);
            float distance = std::hypot(dx, y - sunY);
            // The halo is at its full 0.55 over the disc and fades with distance from the rim.
            Rgba colour = Mix(sky, Rgb(255, 196, 140),
                              0.55f * std::exp(-std::max(0.0f, distance - sunRadius) / 140.0f));
            if (distance < sunRadius + 1.0f) {
                Rgba disc = Mix(Rgb(255, 236, 170), Rgb(255, 128, 84),
                                Clamp01((y - (sunY - sunRadius)) / (2 * sunRadius)));
                // Softens the rim over one pixel: full at distance 99.5, gone at 100.5.
                colour = Mix(colour, disc, Clamp01(sunRadius + 0.5f - distance));
            }
            // Noise below 0.52 leaves clear sky, and band keeps the clouds between rows 180 and
            // 760.
            float cloud = SmoothStep(0.52f, 0.78f, Clouds(float(x), float(y))) * band;
            colour = Mix(colour, cloudLit, cloud * 0.75f);
            canvas.pixels[size_t(y) * kSkyWidth + size_t(x)] = colour;
        }
    }

    Random stars{2024};
    for (int i = 0; i < 320; ++i) {
        float x = float(NextRange(stars, 0, kSkyWidth)), y = float(NextRange(stars, 0, 520));
        float radius = float(NextRange(stars, 0.6, 1.7));
        // Stars thin out from row 220 and are gone by row 520, where the sky brightens.
        float alpha = float(NextRange(stars, 0.35, 1.0)) * (1.0f - SmoothStep(220, 520, y));
        // Drawn a width to either side as well, so a star cut by one edge continues at the other.
        for (float shift : {-float(kSkyWidth), 0.0f, float(kSkyWidth)})
            DrawDisc(canvas, x + shift, y, radius, Rgb(255, 244, 230, alpha));
    }

    // Ordered from far to near: the bodies get darker, the ground rows lower and the windows
    // larger.
    const Layer layers[] = {
        {611, 860, 130, 430, 50, 130, 30, Rgb(84, 44, 96), Rgb(190, 110, 130), Rgb(76, 40, 88), 7, 11, 3, 5,
         0.18f, 101},
        {1400, 900, 90, 330, 60, 170, 40, Rgb(38, 22, 54), Rgb(255, 178, 110), Rgb(32, 20, 48), 11, 16, 5, 8,
         0.28f, 202},
        {173, 960, 50, 250, 90, 230, 50, Rgb(12, 9, 20), Rgb(255, 196, 120), Rgb(20, 16, 32), 16, 24, 8, 13,
         0.34f, 303},
    };
    for (const Layer& layer : layers) PaintLayer(canvas, layer);

    // Street light rising from below the near roofs.
    for (int y = 880; y < kSkyHeight; ++y)
        for (int x = 0; x < kSkyWidth; ++x)
            BlendPixel(canvas, x, y, Rgb(255, 130, 60), 0.22f * SmoothStep(880, 1024, float(y)));
    return canvas;
}
