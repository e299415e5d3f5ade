// A map file of text without faces, chosen on the map screen: no box comes of
// it, so the player falls from the spawn point through where the origin is,
// dies below -30 and respawns, falling again.
#include <cstdio>
#include <fstream>

#include "core/body.h"
#include "core/health.h"
#include "core/level.h"
#include "menu/menu.h"
#include "scenario_support.h"

using namespace support;

namespace {
const FixedFrameTime fixedFrameTime(1.0f / 32.0f);
}  // namespace

SCENARIO("a map without faces: the player falls and respawns") {
    std::ofstream("faceless.obj") << "this map has no faces\n";
    StepToMenu(game);
    ClickOneFrame(game, 400, 655);  // PLAY
    CHECK(IsMapScreenFrame(game.StepUntil(IsMapScreenFrame, 10)));
    CHECK(IsMapScreenFrame(ClickOneFrame(game, 640, 135)));
    // The map start, which follows this frame's poll, loads the file chosen here.
    std::snprintf(GetSelectedMapPath(), 512, "%s", "faceless.obj");
    game.Step();
    CHECK(!levelModelLoaded && levelBlocks.empty());

    bool everGrounded = false;
    game.StepUntil(
        [&](const script::Frame&) {
            everGrounded = everGrounded || player.grounded;
            return isDead;
        },
        1000);
    CHECK(isDead && !everGrounded);
    CHECK(player.position.y < -30.0f);

    game.StepUntil([](const script::Frame&) { return !isDead; }, 1000);
    CHECK(!isDead && playerHealth == 100);
    CHECK(player.position.x == 0.0f && player.position.z == 0.0f);
    CHECK(player.position.y <= 5.0f && player.position.y > 4.0f);
    game.Steps(40);
    CHECK(player.position.y < -1.0f && !player.grounded);
}
