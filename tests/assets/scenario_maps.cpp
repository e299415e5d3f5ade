// The real game plays each demo map: the player lands on the spawn floor
// unhurt, the web hook finds something to hold on to, and on the training
// ground the pit kills.
#include <cmath>
#include <fstream>
#include <string>

#include "asset_files.h"
#include "core/body.h"
#include "core/health.h"
#include "core/level.h"
#include "core/web.h"
#include "engine_script.h"
#include "raylib.h"
#include "scenario_support.h"

using namespace support;

namespace {

const FixedFrameTime fixedFrameTime(1.0f / 60.0f);

size_t ObjectCount(const std::string& map) {
    std::ifstream in(MapPath(map + ".obj"));
    size_t count = 0;
    for (std::string line; std::getline(in, line);) count += line.rfind("o ", 0) == 0;
    return count;
}

void PlayMap(script::Driver& game, const script::Frame& mapScreen, const std::string& map) {
    ClickLabel(game, mapScreen, map.c_str());
    CHECK(levelModelLoaded);
    CHECK(levelBlocks.size() == ObjectCount(map));

    // Two seconds standing still: the drop onto the spawn floor costs nothing.
    game.Steps(120);
    CHECK(!isDead);
    CHECK(playerHealth == 100);
    CHECK(player.grounded);
    CHECK(player.position.y >= 3.0f && player.position.y <= 5.0f);

    // The web fired straight ahead attaches and pulls.
    Vector3 before = player.position;
    game.HoldButton(MOUSE_BUTTON_RIGHT);
    script::Frame shot = game.Step();
    CHECK(web.active);
    CHECK(SoundsPlayed({shot}, "grap.wav") > 0);
    game.Steps(15);
    game.ReleaseButton(MOUSE_BUTTON_RIGHT);
    CHECK(std::hypot(player.position.x - before.x, player.position.z - before.z) > 0.5f);
    game.Step();
}

void LeaveToMapScreen(script::Driver& game, script::Frame& mapScreen) {
    game.Press(KEY_ESCAPE);
    script::Frame pause = game.Step();
    game.Release(KEY_ESCAPE);
    CHECK(Shows(pause, "LEAVE"));
    mapScreen = ClickLabel(game, pause, "LEAVE");
    mapScreen = game.StepUntil([](const script::Frame& f) { return Shows(f, "SELECT MAP"); }, 10);
    CHECK(Shows(mapScreen, "SELECT MAP"));
}

}  // namespace

SCENARIO("each demo map plays") {
    script::Frame menu = game.StepUntil([](const script::Frame& f) { return Shows(f, "PLAY"); }, 2000);
    CHECK(Shows(menu, "PLAY"));
    ClickLabel(game, menu, "PLAY");
    script::Frame mapScreen =
        game.StepUntil([](const script::Frame& f) { return Shows(f, "SELECT MAP"); }, 10);
    for (const char* map : {"training", "city", "skyway"}) CHECK(Shows(mapScreen, map));

    PlayMap(game, mapScreen, "city");
    LeaveToMapScreen(game, mapScreen);
    PlayMap(game, mapScreen, "skyway");
    LeaveToMapScreen(game, mapScreen);
    PlayMap(game, mapScreen, "training");

    // A standing jump with W held, from a little before the first stair,
    // lands on its tread unhurt.
    web.active = false;
    player.position = {-34.0f, 4.0f, -7.0f};
    player.velocity = {0.0f, 0.0f, 0.0f};
    game.Steps(30);
    CHECK(player.grounded);
    game.Hold(KEY_W);
    game.Press(KEY_SPACE);
    game.Step();
    game.Release(KEY_SPACE);
    game.StepUntil([](const script::Frame&) { return player.grounded; }, 120);
    game.Release(KEY_W);
    CHECK(player.grounded && player.position.y == 5.0f);
    CHECK(player.position.z < -10.0f && player.position.z > -18.0f);
    CHECK(playerHealth == 100);

    // Dropped over the training pit, the player falls through the shaft and dies.
    player.position = {30.0f, 5.0f, -30.0f};
    player.velocity = {0.0f, 0.0f, 0.0f};
    game.StepUntil([](const script::Frame&) { return isDead; }, 600);
    CHECK(isDead);
}
