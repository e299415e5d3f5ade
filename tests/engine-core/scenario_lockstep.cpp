// Scripted mode end to end: lockstep with the game's main thread, input seen
// at polls, the fixed frame time, an iteration that presents nothing, the
// exit key and the shut-down frame.
#include <chrono>
#include <cstdio>
#include <string>
#include <thread>

#include "engine_script.h"
#include "scripted_game.h"

namespace {

bool Same(Vector2 a, Vector2 b) {
    return a.x == b.x && a.y == b.y;
}

}  // namespace

SCENARIO("the scripted game in lockstep") {
    // Frame 0: the start-up calls, made before any input.
    script::Frame f = game.Step();
    CHECK(f.index == 0 && f.presented);
    const script::Call* init = f.First("InitWindow");
    CHECK(init != nullptr && init->text == "scripted game" && init->args == std::vector<float>{320, 240});
    CHECK(f.First("SetTargetFPS") != nullptr && f.First("SetTargetFPS")->args[0] == 30);
    CHECK(f.Count("BeginDrawing") == 1 && f.Count("EndDrawing") == 1);
    CHECK(f.frameTime == 1.0f / 60.0f);

    // The game waits at its poll while the scenario looks.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    CHECK(seen.size() == 1);
    CHECK(!game.Ended());

    // A key press: Pressed in exactly one frame, then held, then Released once.
    game.Press(KEY_SPACE);
    f = game.Step();
    CHECK(f.index == 1 && seen.size() == 2);
    CHECK(seen.back().spacePressed && seen.back().spaceDown && !seen.back().spaceUp);
    game.Step();
    CHECK(!seen.back().spacePressed && seen.back().spaceDown);
    game.Release(KEY_SPACE);
    game.Step();
    CHECK(seen.back().spaceReleased && !seen.back().spaceDown && seen.back().spaceUp);
    game.Step();
    CHECK(!seen.back().spaceReleased && seen.back().spaceUp);

    // Mouse buttons work the same way.
    game.HoldButton(MOUSE_BUTTON_LEFT);
    game.Step();
    CHECK(seen.back().leftPressed && seen.back().leftDown);
    game.ReleaseButton(MOUSE_BUTTON_LEFT);
    game.Step();
    CHECK(seen.back().leftReleased && !seen.back().leftDown);

    // Pointer: absolute and relative moves; the delta is the motion since the last poll.
    game.MouseTo(100, 50);
    game.Step();
    CHECK(Same(seen.back().mouse, {100, 50}) && Same(seen.back().delta, {100, 50}));
    game.MouseBy(5, -3);
    game.Step();
    CHECK(Same(seen.back().mouse, {105, 47}) && Same(seen.back().delta, {5, -3}));
    game.Step();
    CHECK(Same(seen.back().delta, {0, 0}));

    // DisableCursor hides the cursor and puts the pointer at the centre at once,
    // the delta reading that move from the last poll's (105, 47) until the next
    // poll; later motion is relative to the centre.
    game.Press(KEY_D);
    f = game.Step();
    game.Release(KEY_D);
    CHECK(f.Has("DisableCursor") && seen.back().cursorHidden);
    CHECK(Same(seen.back().mouseAfter, {160, 120}) && Same(seen.back().deltaAfter, {55, 73}));
    game.MouseBy(7, 0);
    game.Step();
    CHECK(Same(seen.back().mouse, {167, 120}) && Same(seen.back().delta, {7, 0}));
    game.Press(KEY_E);
    f = game.Step();
    game.Release(KEY_E);
    CHECK(f.Has("EnableCursor") && !seen.back().cursorHidden && Same(seen.back().mouseAfter, {160, 120}) &&
          Same(seen.back().deltaAfter, {-7, 0}));

    // Window and disk calls are recorded with their arguments and still made.
    game.Press(KEY_W);
    game.Press(KEY_S);
    f = game.Step();
    game.Release(KEY_W);
    game.Release(KEY_S);
    CHECK(f.First("SetWindowSize") != nullptr &&
          f.First("SetWindowSize")->args == std::vector<float>{400, 300});
    CHECK(f.First("SetWindowPosition") != nullptr &&
          f.First("SetWindowPosition")->args == std::vector<float>{10, 20});
    CHECK(seen.back().screenWidth == 400 && seen.back().screenHeight == 300);
    CHECK(f.WithText("SaveFileText", SCRIPTED_GAME_FILE).size() == 1);
    char* saved = LoadFileText(SCRIPTED_GAME_FILE);
    CHECK(saved != nullptr && std::string(saved) == "saved\n");
    UnloadFileText(saved);

    // F12 writes the next free numbered screenshot at the end of the frame that
    // follows the poll that saw it.
    game.Press(KEY_F12);
    f = game.Step();
    game.Release(KEY_F12);
    const script::Call* shot = f.First("TakeScreenshot");
    CHECK(shot != nullptr && shot->text.rfind("screenshot", 0) == 0 && FileExists(shot->text.c_str()));
    if (shot != nullptr) std::remove(shot->text.c_str());

    // The fixed frame time, from the next poll on; GetTime adds the frame times up.
    game.SetFrameTime(0.25f);
    f = game.Step();
    CHECK(f.frameTime == 0.25f && seen.back().frameTime == 0.25f);
    double before = seen.back().time;
    f = game.Step();
    CHECK(seen.back().time - before == 0.25);

    // An iteration that presents nothing adds its calls to the next frame and
    // runs on the same input and frame time.
    game.Press(KEY_P);
    size_t first = seen.size();
    f = game.Step();
    game.Release(KEY_P);
    CHECK(seen.size() == first + 2);
    CHECK(!seen[first].presented && seen[first + 1].presented);
    CHECK(seen[first].pPressed && seen[first + 1].pPressed);
    CHECK(seen[first].frameTime == seen[first + 1].frameTime);
    CHECK(f.Count("TraceLog") == 2 && f.Count("BeginDrawing") == 1);

    // With the exit key switched off, Escape no longer closes the window.
    game.Press(KEY_N);
    game.Step();
    game.Release(KEY_N);
    game.Press(KEY_ESCAPE);
    game.Step();
    f = game.Step();
    CHECK(f.presented && !game.Ended());
    game.Release(KEY_ESCAPE);

    // The close button: the next step hands over the shut-down calls.
    int last = f.index;
    game.RequestClose();
    f = game.Step();
    CHECK(game.Ended());
    CHECK(!f.presented && f.index == last + 1);
    CHECK(f.WithText("TraceLog", "closing").size() == 1 && f.Has("CloseWindow"));
    CHECK(f.First("TraceLog")->args[0] == static_cast<float>(LOG_INFO));
    f = game.Step();
    CHECK(f.index == -1 && f.calls.empty());
}
