// The menu's scrolling background in an 800 x 450 window, built once per
// picture size: tiles as tall as the window, 30 pixels a second to the left,
// one wrap per frame; and, without picture, sound or font, a plain black menu
// whose texts are still centred by the default font's measure.
#include <cmath>

#include "fixed_frame_time.h"
#include "frame_support.h"
#include "menu/menu.h"

using namespace frames;

namespace {

// Set before the game's first frame: a third of a second moves the tiles 10 pixels.
const support::FixedFrameTime firstFrameTime(1.0f / 3.0f);

[[maybe_unused]] std::vector<float> TileXs(const script::Frame& f) {
    std::vector<float> xs;
    for (const script::Call* c : f.All("DrawTextureEx")) xs.push_back(c->args[3]);
    return xs;
}

[[maybe_unused]] float TileScale(const script::Frame& f) {
    return f.Has("DrawTextureEx") ? f.First("DrawTextureEx")->args[6] : -1;
}

}  // namespace

#if BACKGROUND_WIDTH == 1024
SCENARIO("a 1024 x 512 picture tiles 900 wide and repeats every 30 seconds") {
    script::Frame f = game.Step();
    CHECK(TileScale(f) == 0.87890625f);
    CHECK((TileXs(f) == std::vector<float>{-10}));  // the next tile would start at 890
    const script::Call* tile = f.First("DrawTextureEx");
    CHECK(tile != nullptr && tile->args[4] == 0 && tile->args[5] == 0 &&
          Same(tile->color, {255, 255, 255, 255}));
    game.SetFrameTime(0.125f);
    for (int n = 1; n <= 80; ++n) {
        f = game.Step();
        std::vector<float> xs = TileXs(f);
        CHECK(!xs.empty() && xs[0] > -900 && xs[0] <= 0);
        CHECK(xs.size() == 1 || xs.size() == 2);
    }
    // 10 seconds and a third: 310 pixels.
    CHECK((TileXs(f) == std::vector<float>{-310, 590}));
}
#elif BACKGROUND_WIDTH == 1920
SCENARIO("a stalled frame wraps once and the next frames catch up") {
    script::Frame f = game.Step();
    CHECK((TileXs(f) == std::vector<float>{-10, 790}));  // tiles 800 wide
    game.SetFrameTime(60.0f);
    f = game.Step();
    CHECK((TileXs(f) == std::vector<float>{-1010, -210, 590}));
    game.SetFrameTime(1.0f / 3.0f);
    f = game.Step();
    CHECK((TileXs(f) == std::vector<float>{-220, 580}));
}
#else
SCENARIO("no picture, no sound, no font: black, silent, still centred") {
    script::Frame f = game.Step();
    CHECK(!f.Has("DrawTextureEx"));
    CHECK(f.Count("ClearBackground") == 2);
    for (const script::Call* clear : f.All("ClearBackground")) CHECK(Same(clear->color, {0, 0, 0, 255}));
    // The title is centred by the default font's width; its height counts as the font size.
    const script::Call* title = Text(f, "QUORLEN");
    CHECK(title != nullptr && TextPosition(*title).x == 400 - MeasureText("QUORLEN", 65) / 2.0f);
    CHECK(
        RectCall(f, "DrawRectangleRec", {TextPosition(*title).x, 173, float(MeasureText("QUORLEN", 65)), 3}));
    const script::Call* label = Text(f, "PLAY");
    CHECK(label != nullptr && TextPosition(*label).x == 50 + (220 - MeasureText("PLAY", 20)) / 2.0f &&
          TextPosition(*label).y == 360 + 15);
    // Entering a button plays nothing.
    game.MouseTo(100, 380);
    f = game.Step();
    CHECK(RectCall(f, "DrawRectangleRec", {36, 353, 248, 64}) != nullptr);
    CHECK(!f.Has("PlaySound"));
}
#endif

int main() {
    EnterFreshFolder({.maps = {},
                      .backgroundWidth = BACKGROUND_WIDTH,
                      .backgroundHeight = BACKGROUND_HEIGHT,
                      .clickSound = BACKGROUND_WIDTH != 0});
    InitWindow(800, 450, "background");
    InitAudioDevice();
    Font font = LoadFont(BACKGROUND_WIDTH != 0 ? TEST_FONT : "no-such-font.ttf");
    while (!WindowShouldClose()) UpdateAndDrawMenu(font, true);
    UnloadFont(font);
    CloseAudioDevice();
    CloseWindow();
    return 0;
}
