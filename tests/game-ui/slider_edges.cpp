// The frame-rate slider at its edges, three sliders of the family drawn every
// frame in an 800 x 450 window, each with its own drag flag: a value outside
// the range, a range of one value, and presses in the grab area beyond the
// track's ends.
#include <atomic>

#include "frame_support.h"
#include "shared/slider.h"

using namespace frames;

namespace {

constexpr Rectangle OUTSIDE_TRACK = {100, 50, 456, 26};
constexpr Rectangle SINGLE_TRACK = {100, 150, 456, 26};
constexpr Rectangle EDGE_TRACK = {100, 250, 456, 26};
constexpr Color FILL = {10, 10, 10, 200};

int outsideValue = 300;
int singleValue = 50;
int edgeValue = 135;
std::atomic<int> changes{0};  // results that reported a change, all sliders

const Color WHITE_C = {255, 255, 255, 255};

// The calls of a frame whose numbers lie within the rows of the track (knob and border included).
int CallsNear(const script::Frame& f, const char* name, Rectangle track) {
    int count = 0;
    for (const script::Call* c : f.All(name)) {
        float y = c->args.size() > 1 ? c->args[1] : -1;
        count += y >= track.y - 20 && y <= track.y + track.height + 20;
    }
    return count;
}

}  // namespace

SCENARIO("slider edges: out of range, one value, grab area beyond the ends") {
    game.MouseTo(700, 420);
    script::Frame f = game.Step();

    // 300 of 30 to 240: knob at the right end, the value kept until a drag.
    const script::Call* knob = f.First("DrawCircle");
    CHECK(knob != nullptr && knob->args[0] == 556 && knob->args[1] == 63);
    CHECK(RectCall(f, "DrawRectangle", {100, 61, 456, 4}) != nullptr);
    CHECK(outsideValue == 300);

    // 50 to 50: the track and its border only, whatever the pointer does.
    CHECK(RectCall(f, "DrawRectangleRec", SINGLE_TRACK) != nullptr &&
          RectCall(f, "DrawRectangleLinesEx", SINGLE_TRACK) != nullptr);
    CHECK(CallsNear(f, "DrawCircle", SINGLE_TRACK) == 0 &&
          CallsNear(f, "DrawCircleLines", SINGLE_TRACK) == 0 &&
          CallsNear(f, "DrawRectangle", SINGLE_TRACK) == 0);
    Click(game, 300, 163);
    f = game.Step();
    game.MouseTo(400, 163);
    f = game.Step();
    game.ReleaseButton(MOUSE_BUTTON_LEFT);
    game.Step();
    CHECK(singleValue == 50 && changes == 0);
    CHECK(CallsNear(f, "DrawCircle", SINGLE_TRACK) == 0);

    // The grab area reaches 0.6 x 26 = 15.6 beyond the track: a press left of
    // the start gives the minimum, one right of the end the maximum.
    Click(game, 90, 263);
    f = game.Step();
    game.ReleaseButton(MOUSE_BUTTON_LEFT);
    game.Step();
    CHECK(edgeValue == 30 && changes == 1);
    Click(game, 566, 240);
    f = game.Step();
    game.ReleaseButton(MOUSE_BUTTON_LEFT);
    game.Step();
    CHECK(edgeValue == 240 && changes == 2);
    knob = f.Last("DrawCircle");
    CHECK(knob != nullptr && knob->args[0] == 556 && Same(knob->color, WHITE_C));
    // Just outside the grab area: nothing.
    Click(game, 80, 263);
    game.Step();
    game.ReleaseButton(MOUSE_BUTTON_LEFT);
    game.Step();
    CHECK(edgeValue == 240 && changes == 2);
    CHECK(outsideValue == 300);  // never dragged
}

int main() {
    EnterFreshFolder({});
    InitWindow(800, 450, "slider");
    bool outsideDragging = false, singleDragging = false, edgeDragging = false;
    while (!WindowShouldClose()) {
        BeginDrawing();
        ClearBackground(Color{0, 0, 0, 255});
        changes += DrawSliderWith(OUTSIDE_TRACK, &outsideValue, 30, 240, FILL, &outsideDragging);
        changes += DrawSliderWith(SINGLE_TRACK, &singleValue, 50, 50, FILL, &singleDragging);
        changes += DrawSliderWith(EDGE_TRACK, &edgeValue, 30, 240, FILL, &edgeDragging);
        EndDrawing();
    }
    CloseWindow();
    return 0;
}
