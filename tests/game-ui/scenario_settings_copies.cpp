// The real game at 1280 x 720: the front-end settings screen and the pause
// settings page each edit the settings through their own module's functions,
// and what either page last wrote is what the game plays with, what the other
// page shows and what shut-down writes.
#include <string>

#include "core/settings.h"
#include "frame_support.h"
#include "menu/menu_settings.h"

using namespace frames;

namespace {

bool IsMainMenu(const script::Frame& f) {
    return Text(f, "PLAY") != nullptr;
}
bool IsMapScreen(const script::Frame& f) {
    return Text(f, "SELECT MAP") != nullptr;
}
bool IsPlaying(const script::Frame& f) {
    return f.Has("BeginMode3D") && Text(f, "PAUSED") == nullptr;
}

// Press, one frame, release, one frame; returns the two frames.
std::pair<script::Frame, script::Frame> ClickAt(script::Driver& game, float x, float y) {
    Click(game, x, y);
    script::Frame pressed = game.Step();
    game.ReleaseButton(MOUSE_BUTTON_LEFT);
    return {pressed, game.Step()};
}

int Writes(const script::Frame& f) {
    return int(f.WithText("SaveFileText", "settings.json").size());
}

}  // namespace

SCENARIO("one set of settings over one run, edited from both pages") {
    CHECK(IsMainMenu(game.StepUntil(IsMainMenu, 2000)));

    // Front-end SETTINGS: written once, at the release on the new screen.
    auto [openPress, openRelease] = ClickAt(game, 640, 655);
    CHECK(Writes(openPress) == 0 && Writes(openRelease) == 1);
    CHECK(Text(openRelease, "TARGET FPS: 120") != nullptr);

    // The slider (x 412, 456 wide, at y 436 in a window 720 high): 135 at its middle, at once.
    auto [dragPress, dragRelease] = ClickAt(game, 640, 449);
    CHECK(dragPress.Last("SetTargetFPS") != nullptr && dragPress.Last("SetTargetFPS")->args[0] == 135);
    CHECK(Writes(dragPress) == 0 && Writes(dragRelease) == 1);
    CHECK(targetFps == 135 && settingsTargetFps == 135);
    CHECK(ReadFile("settings.json").find("\"targetFps\": 135,") != std::string::npos);

    // SHOW FPS on the front-end screen (220 x 46 at (530, 486)).
    auto [showPress, showRelease] = ClickAt(game, 640, 509);
    CHECK(Writes(showPress) == 1 && Writes(showRelease) == 1);
    CHECK(showFps && settingsShowFps);

    // BACK, PLAY, the first map.
    auto [backPress, backRelease] = ClickAt(game, 640, 645);
    CHECK(Writes(backPress) == 1 && Writes(backRelease) == 0 && IsMainMenu(backRelease));
    ClickAt(game, 400, 655);
    CHECK(IsMapScreen(game.Step()));
    ClickAt(game, 640, 135);
    script::Frame playing = game.StepUntil(IsPlaying, 10);
    CHECK(IsPlaying(playing) && playing.Has("DrawFPS"));  // the front-end's SHOW FPS reaches play
    game.Steps(5);

    // Escape with a left press polled together: the first pause frame finds the
    // pointer at the centre, on SETTINGS, which acts in that frame.
    game.Press(KEY_ESCAPE);
    game.HoldButton(MOUSE_BUTTON_LEFT);
    script::Frame firstPause = game.Step();
    game.Release(KEY_ESCAPE);
    game.ReleaseButton(MOUSE_BUTTON_LEFT);
    CHECK(Text(firstPause, "PAUSED") != nullptr);
    const script::Call* settingsButton = RectCall(firstPause, "DrawRectangleRec", {530, 320, 220, 45});
    CHECK(settingsButton != nullptr && Same(settingsButton->color, Color{80, 80, 80, 255}));
    script::Frame page = game.Step();
    CHECK(Text(page, "RESOLUTION") != nullptr && Writes(page) == 1);
    // The page shows what the front-end screen wrote.
    CHECK(Text(page, "TARGET FPS: 135") != nullptr);
    CHECK(Text(page, "Current: 1280x720  |  Windowed  |  135 FPS  |  FPS counter ON") != nullptr);

    // SHOW FPS off on the page: two writes; the counter is then gone from play.
    auto [togglePress, toggleRelease] = ClickAt(game, 640, 477);
    CHECK(Writes(togglePress) == 1 && Writes(toggleRelease) == 1);
    CHECK(!settingsShowFps && !showFps);
    auto [pageBack, pauseAgain] = ClickAt(game, 640, 598);
    CHECK(Writes(pageBack) == 1 && Writes(pauseAgain) == 0 && Text(pauseAgain, "PAUSED") != nullptr);
    auto [resume, resumed] = ClickAt(game, 640, 282);
    CHECK(IsPlaying(resumed) && !resumed.Has("DrawFPS"));

    // Shut-down writes what the two pages left: the front-end's frame rate, the page's counter flag.
    game.RequestClose();
    script::Frame shutDown = game.Step();
    CHECK(game.Ended() && Writes(shutDown) == 1);
    CHECK(ReadFile("settings.json") ==
          "{\n  \"resolutionIndex\": 0,\n  \"fullscreen\": false,\n  \"targetFps\": 135,\n  \"showFps\": "
          "false\n}\n");
}
