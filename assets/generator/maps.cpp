#include "maps.h"

#include <algorithm>
#include <cmath>

#include "random.h"

// Facts of play the layouts are built around: the player box is 1.6 wide and
// 1.8 tall; a jump rises about 1.45; a landing more than 2 below the peak
// hurts; feet below -30 die; the spawn is at (0, 5, 0) facing -z; the sun's
// shadow covers +-200 across the light's own axes (it looks from (600, 500,
// 600) at the origin).

namespace {

struct Builder {
    std::vector<Box> boxes;

    void Add(const std::string& kind, const std::string& material, float x0, float y0, float z0, float x1,
             float y1, float z1) {
        boxes.push_back({kind + "_" + std::to_string(boxes.size() + 1),
                         material,
                         {std::min(x0, x1), std::min(y0, y1), std::min(z0, z1)},
                         {std::max(x0, x1), std::max(y0, y1), std::max(z0, z1)}});
    }
    // A box by its footprint centre and size, standing between two heights.
    void Column(const std::string& kind, const std::string& material, float cx, float cz, float sx, float sz,
                float bottom, float top) {
        Add(kind, material, cx - sx / 2, bottom, cz - sz / 2, cx + sx / 2, top, cz + sz / 2);
    }
};

const float kFloor = 4.0f;  // top of every spawn floor: the player drops 1 unit at the start

std::vector<Box> BuildTraining() {
    Builder b;
    // Ground with a square pit cut out of it at x 24..36, z -36..-24.
    b.Add("ground", "ground", -60, 2, -24, 60, kFloor, 30);
    b.Add("ground", "ground", -60, 2, -100, 60, kFloor, -36);
    b.Add("ground", "ground", -60, 2, -36, 24, kFloor, -24);
    b.Add("ground", "ground", 36, 2, -36, 60, kFloor, -24);
    // The pit's shaft goes down past -30, where a fall is fatal.
    b.Add("shaft", "pit", 22, -40, -36, 24, 2, -24);
    b.Add("shaft", "pit", 36, -40, -36, 38, 2, -24);
    b.Add("shaft", "pit", 22, -40, -38, 38, 2, -36);
    b.Add("shaft", "pit", 22, -40, -24, 38, 2, -22);
    // A low warning kerb around the pit: half a unit, so it takes a hop.
    b.Add("kerb", "hazard", 23, kFloor, -36, 24, kFloor + 0.5f, -24);
    b.Add("kerb", "hazard", 36, kFloor, -36, 37, kFloor + 0.5f, -24);
    b.Add("kerb", "hazard", 23, kFloor, -37, 37, kFloor + 0.5f, -36);
    b.Add("kerb", "hazard", 23, kFloor, -24, 37, kFloor + 0.5f, -23);
    // Perimeter walls, too high to jump.
    b.Add("fence", "wall", -62, kFloor, -102, 62, 10, -100);
    b.Add("fence", "wall", -62, kFloor, 30, 62, 10, 32);
    b.Add("fence", "wall", -62, kFloor, -100, -60, 10, 30);
    b.Add("fence", "wall", 60, kFloor, -100, 62, 10, 30);
    // Hop blocks beside the spawn: each one unit above the last.
    for (int i = 0; i < 3; ++i) b.Column("hop", "step", 8.0f + 6.0f * i, -6, 4, 4, kFloor, kFloor + 1.0f + i);
    // A staircase of one-unit rises to a platform six units up. The treads
    // are deep because a jump carries the player far through the air.
    for (int i = 0; i < 6; ++i)
        b.Add("stair", "step", -40, kFloor, -10 - 8.0f * i - 8, -28, kFloor + 1.0f + i, -10 - 8.0f * i);
    b.Add("landing", "concrete", -40, kFloor, -70, -28, kFloor + 6, -58);
    // A tunnel two units high: the player (1.8 tall) just fits.
    b.Add("tunnel", "tunnel", -16, kFloor, -50, -14, kFloor + 2, -20);
    b.Add("tunnel", "tunnel", -10, kFloor, -50, -8, kFloor + 2, -20);
    b.Add("tunnel_roof", "concrete", -16, kFloor + 2, -50, -8, kFloor + 3, -20);
    // Walls to run into and slide along.
    b.Add("wall", "wall", 4, kFloor, -52, 16, kFloor + 5, -51);
    b.Add("wall", "wall", 8, kFloor, -60, 20, kFloor + 5, -59);
    b.Add("wall", "wall", 4, kFloor, -68, 16, kFloor + 5, -67);
    b.Add("wall", "wall", 44, kFloor, -90, 45, kFloor + 8, -45);
    // A ledge thirty units up: only the web hook gets there.
    b.Add("ledge", "ledge", -15, kFloor, -96, 15, kFloor + 30, -84);
    b.Column("beacon", "target", 0, -90, 4, 4, kFloor + 30, kFloor + 31);
    // Floating targets to practise shooting the web at.
    b.Column("target", "target", 0, -60, 4, 4, 22, 26);
    b.Column("target", "target", 30, -80, 4, 4, 26, 30);
    b.Column("target", "target", -30, -70, 4, 4, 24, 28);
    return b.boxes;
}

// The city's materials, named by index: raylib's own MTL reader stalls on a
// file of ten or more materials with longer names.
namespace city {
const char* const ASPHALT = "c0";
const char* const SIDEWALK = "c1";
const char* const BRICK = "c2";
const char* const GLASS = "c3";
const char* const STONE = "c4";
const char* const STEEL = "c5";
const char* const SAND = "c6";
const char* const ROOF = "c7";
const char* const MAST = "c8";
const char* const BARK = "c9";
const char* const LEAVES = "c10";
}  // namespace city

std::vector<Box> BuildCity() {
    Builder b;
    Random random{7331};
    // Streets 12 wide on a 42-unit grid; the spawn stands on the crossing at
    // the origin. The whole city, towers included, stays inside the sun's
    // shadow view, which is 400 units across its own axes.
    const float grid = 42, half = 6, edge = 3 * grid;
    auto line = [&](int i) { return (i - 3) * grid; };
    auto low = [&](int i) { return i == 0 ? -edge : line(i) - half; };
    auto high = [&](int i) { return i == 6 ? edge : line(i) + half; };
    for (int j = 0; j < 7; ++j) b.Add("street", city::ASPHALT, -edge, 2, low(j), edge, kFloor, high(j));
    for (int i = 0; i < 7; ++i)
        for (int j = 0; j < 6; ++j)
            b.Add("street", city::ASPHALT, low(i), 2, high(j), high(i), kFloor, low(j + 1));
    const char* facades[] = {city::BRICK, city::GLASS, city::STONE, city::STEEL, city::SAND};
    for (int i = 0; i < 6; ++i)
        for (int j = 0; j < 6; ++j) {
            float x0 = high(i), x1 = low(i + 1), z0 = high(j), z1 = low(j + 1);
            b.Add("plaza", city::SIDEWALK, x0, 2, z0, x1, kFloor, z1);
            float cx = (x0 + x1) / 2, cz = (z0 + z1) / 2;
            // Downtown in the middle: the tallest towers stand nearest the
            // spawn, lower blocks toward the edge.
            float reach = 120.0f - 0.35f * std::max(std::fabs(cx), std::fabs(cz));
            auto height = [&]() { return float(NextRange(random, 20.0, std::max(30.0f, reach))); };
            if ((i == 1 && j == 4) || (i == 4 && j == 1)) {
                // A park: trunks with square crowns.
                const float spots[][2] = {{-7, -7}, {7, -7}, {-7, 7}, {7, 7}, {0, 0}};
                for (const auto& spot : spots) {
                    float tx = cx + spot[0] + float(NextRange(random, -1.0, 1.0));
                    float tz = cz + spot[1] + float(NextRange(random, -1.0, 1.0));
                    float trunk = float(NextRange(random, 3, 5));
                    b.Column("trunk", city::BARK, tx, tz, 1, 1, kFloor, kFloor + trunk);
                    b.Column("crown", city::LEAVES, tx, tz, 4, 4, kFloor + trunk, kFloor + trunk + 4);
                }
                continue;
            }
            const char* facade = facades[NextInt(random, 0, 4)];
            int plan = NextInt(random, 0, 2);
            if (plan == 0) {  // one tower
                float size = float(NextRange(random, 20, 26)), top = kFloor + height();
                b.Column("tower", facade, cx, cz, size, size, kFloor, top);
                b.Column("roof", city::ROOF, cx, cz, size * 0.55f, size * 0.55f, top,
                         top + float(NextRange(random, 3, 6)));
                if (NextUnit(random) < 0.6)
                    b.Column("mast", city::MAST, cx + size * 0.38f, cz - size * 0.38f, 1, 1, top,
                             top + float(NextRange(random, 10, 18)));
            } else if (plan == 1) {  // two slabs with an alley between them
                bool alongX = NextUnit(random) < 0.5;
                for (int k = 0; k < 2; ++k) {
                    float offset = (k == 0 ? -1.0f : 1.0f) * 7.5f, top = kFloor + height();
                    float bx = alongX ? cx + offset : cx, bz = alongX ? cz : cz + offset;
                    b.Column("block", facades[NextInt(random, 0, 4)], bx, bz, alongX ? 12 : 27,
                             alongX ? 27 : 12, kFloor, top);
                    if (NextUnit(random) < 0.5) b.Column("roof", city::ROOF, bx, bz, 5, 5, top, top + 3);
                }
            } else {  // four small blocks
                for (int k = 0; k < 4; ++k) {
                    float bx = cx + (k & 1 ? 7.5f : -7.5f), bz = cz + (k & 2 ? 7.5f : -7.5f);
                    float top = kFloor + float(NextRange(random, 20, std::max(30.0f, reach * 0.7f)));
                    b.Column("block", facades[NextInt(random, 0, 4)], bx, bz, 12, 12, kFloor, top);
                }
            }
        }
    // A parapet round the edge so nobody walks off the world.
    const float inner = edge - 2;
    b.Add("parapet", city::STONE, -edge, kFloor, -edge, edge, kFloor + 3, -inner);
    b.Add("parapet", city::STONE, -edge, kFloor, inner, edge, kFloor + 3, edge);
    b.Add("parapet", city::STONE, -edge, kFloor, -inner, -inner, kFloor + 3, inner);
    b.Add("parapet", city::STONE, inner, kFloor, -inner, edge, kFloor + 3, inner);
    return b.boxes;
}

std::vector<Box> BuildSkyway() {
    Builder b;
    auto platform = [&](const char* material, float cx, float cz, float sx, float sz, float top) {
        b.Column("platform", material, cx, cz, sx, sz, top - 1, top);
    };
    platform("start", 0, 0, 16, 16, kFloor);
    // Stepping stones, each one unit higher: hop along -z.
    for (int i = 0; i < 4; ++i) platform("platform", 0, -14.0f - 9.0f * i, 6, 6, kFloor + 1 + i);
    b.Add("beam", "beam", -1, kFloor + 3, -70, 1, kFloor + 4, -44);
    platform("platform", 0, -78, 16, 16, kFloor + 4);
    // A gap too wide to jump, with an anchor high above it for the web.
    b.Column("anchor", "anchor", 0, -101, 6, 6, 30, 34);
    platform("platform", 0, -122, 16, 16, kFloor + 6);
    // Across to the right, then a climbing curve of small platforms.
    const float hops[][3] = {{16, -122, 11}, {26, -122, 12}, {36, -122, 11}, {50, -110, 12}, {58, -100, 13},
                             {64, -90, 14},  {68, -78, 15},  {70, -66, 16},  {70, -54, 17}};
    for (const auto& hop : hops) platform("platform", hop[0], hop[1], 8, 8, hop[2]);
    // A second long gap, two anchors in a row.
    b.Column("anchor", "anchor", 70, -36, 6, 6, 40, 44);
    b.Column("anchor", "anchor", 70, -16, 6, 6, 44, 48);
    platform("platform", 70, 0, 16, 16, 18);
    // Narrow bridges, zig-zagging back toward the middle.
    b.Add("beam", "beam", 69, 17, 8, 71, 18, 32);
    platform("platform", 70, 36, 8, 8, 18);
    b.Add("beam", "beam", 40, 17, 35, 66, 18, 37);
    platform("platform", 36, 36, 8, 8, 18);
    // The goal floats high: reach it on the web from the last platform.
    platform("goal", 0, 36, 14, 14, 40);
    b.Column("beacon", "goal", 0, 36, 2, 2, 40, 60);
    // Distant pillars rising from the void: scenery, and more web targets.
    for (int i = 0; i < 8; ++i) {
        float angle = 0.3927f + 0.7854f * i;
        b.Column("pillar", "pillar", std::round(150 * std::cos(angle)), std::round(150 * std::sin(angle)), 8,
                 8, -60, 30.0f + 10.0f * (i % 3));
    }
    return b.boxes;
}

}  // namespace

std::vector<DemoMap> AllMaps() {
    // The sun is red, so the red channel carries most of the look; the other
    // two only tint.
    return {
        {"training",
         {{"ground", 0.42f, 0.36f, 0.34f},
          {"concrete", 0.66f, 0.62f, 0.58f},
          {"step", 0.9f, 0.55f, 0.25f},
          {"wall", 0.55f, 0.5f, 0.62f},
          {"tunnel", 0.3f, 0.3f, 0.4f},
          {"ledge", 0.95f, 0.9f, 0.82f},
          {"pit", 0.14f, 0.1f, 0.12f},
          {"hazard", 1.0f, 0.8f, 0.1f},
          {"target", 1.0f, 0.3f, 0.25f}},
         BuildTraining},
        {"city",
         {{city::ASPHALT, 0.3f, 0.27f, 0.28f},
          {city::SIDEWALK, 0.58f, 0.55f, 0.52f},
          {city::BRICK, 0.62f, 0.32f, 0.24f},
          {city::GLASS, 0.34f, 0.42f, 0.56f},
          {city::STONE, 0.78f, 0.72f, 0.62f},
          {city::STEEL, 0.48f, 0.5f, 0.54f},
          {city::SAND, 0.88f, 0.72f, 0.5f},
          {city::ROOF, 0.36f, 0.34f, 0.33f},
          {city::MAST, 0.85f, 0.85f, 0.85f},
          {city::BARK, 0.35f, 0.22f, 0.14f},
          {city::LEAVES, 0.3f, 0.55f, 0.22f}},
         BuildCity},
        {"skyway",
         {{"start", 0.5f, 0.62f, 0.72f},
          {"platform", 0.72f, 0.66f, 0.6f},
          {"beam", 0.52f, 0.5f, 0.56f},
          {"anchor", 1.0f, 0.55f, 0.15f},
          {"goal", 1.0f, 0.95f, 0.6f},
          {"pillar", 0.3f, 0.28f, 0.34f}},
         BuildSkyway},
    };
}
