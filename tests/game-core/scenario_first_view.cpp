// Maps started from buttons far above the window's centre: the map start's
// DisableCursor moves the pointer to the centre after the menu frame's poll,
// and that move turns no view, so every game starts looking level. Mouse
// motion turns the view from the next frame on, also in the first frame after
// RESUME.
#include <cmath>

#include "core/camera.h"
#include "core/screens.h"
#include "scenario_support.h"

using namespace support;

namespace {

const FixedFrameTime fixedFrameTime(1.0f / 64.0f);

bool Near(float a, float b) {
    return std::fabs(a - b) <= 1e-6f;
}
bool LooksLevelAhead() {
    return lookRotation.x == 0.0f && lookRotation.y == 0.0f && camera.target.y == camera.position.y &&
           camera.target.z < camera.position.z;
}

}  // namespace

SCENARIO("the first view of a map is level wherever the pointer was") {
    StepToMenu(game);
    // The first map's button is centred 225 pixels above the window's centre.
    const script::Frame start = StartFirstMap(game);
    CHECK(start.Has("DisableCursor") && gameState == STATE_PLAYING);
    CHECK(LooksLevelAhead());

    // The next frame's motion turns the view down.
    game.MouseBy(0.0f, 100.0f);
    game.Step();
    CHECK(Near(lookRotation.y, 0.15f));
    CHECK(camera.target.y < camera.position.y);

    // Escape, RESUME: the first frame after it turns the view with its motion.
    game.Press(KEY_ESCAPE);
    game.Step();
    game.Release(KEY_ESCAPE);
    CHECK(gameState == STATE_PAUSED);
    ClickOneFrame(game, 640, 282);
    game.MouseBy(40.0f, 0.0f);
    game.Step();
    CHECK(gameState == STATE_PLAYING);
    CHECK(Near(lookRotation.x, -0.06f));

    // Escape, LEAVE, and the third map, 93 pixels above the centre.
    game.Press(KEY_ESCAPE);
    game.Step();
    game.Release(KEY_ESCAPE);
    ClickOneFrame(game, 640, 402);
    CHECK(IsMapScreenFrame(game.Step()));
    CHECK(IsMapScreenFrame(ClickOneFrame(game, 640, 267)));
    game.Step();
    CHECK(gameState == STATE_PLAYING);
    CHECK(LooksLevelAhead());
}
