// The real game at 1280 x 720 with the frame-rate counter on in the settings
// file: the counter is drawn in playing frames only, after the 3D pass and
// before the HUD, and under the death overlay; never on the splash, the menu
// or the pause screens.
#include "core/health.h"
#include "scenario_support.h"

using namespace support;

const FixedFrameTime fixedFrameTime(0.125f);

SCENARIO("frame-rate counter in play only, between the 3D pass and the HUD") {
    int countersBeforePlay = 0;
    script::Frame f = game.StepUntil([&](const script::Frame& frame) {
        countersBeforePlay += frame.Count("DrawFPS");
        return IsMainMenuFrame(frame);
    });
    for (const script::Frame& menu : game.Steps(3)) countersBeforePlay += menu.Count("DrawFPS");
    CHECK(IsMainMenuFrame(f) && countersBeforePlay == 0);

    script::Frame start = StartFirstMap(game);
    const script::Call* counter = start.First("DrawFPS");
    CHECK(counter != nullptr && counter->args[0] == 10 && counter->args[1] == 10);
    CHECK(IndexOf(start, "EndMode3D") < IndexOf(start, "DrawFPS"));
    CHECK(IndexOf(start, "DrawFPS") < IndexOf(start, "DrawLine"));  // the crosshair, first of the HUD

    // Dead: the overlay's veil is drawn over the counter.
    playerHealth = 0;
    game.Step();
    f = game.Step();
    const script::Call* veil = Find(f, "DrawRectangle", {0, 0, 1280, 720});
    CHECK(veil != nullptr && f.Has("DrawFPS"));
    CHECK(IndexOf(f, "DrawFPS") < int(veil - f.calls.data()));

    // The pause screen and the pause settings page draw no counter.
    game.Press(KEY_ESCAPE);
    f = game.Step();
    game.Release(KEY_ESCAPE);
    CHECK(Shows(f, "PAUSED") && !f.Has("DrawFPS"));
    CHECK(!ClickOneFrame(game, 640, 342).Has("DrawFPS"));
    f = game.Step();
    CHECK(Shows(f, "RESOLUTION") && !f.Has("DrawFPS"));
}
