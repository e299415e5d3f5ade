// Scripted mode: the engine's test seam.
//
// A test links the real game (its `main` included) with one scenario. The game
// runs on the main thread exactly as it would in a window of its own, except
// that input comes from the scenario, `GetFrameTime` returns a fixed value,
// `GetTime` adds up those frame times, `EndDrawing` does not wait, the cursor
// calls move only the scripted pointer (to the window centre for
// `EnableCursor` and `DisableCursor`), and every call that reaches the screen,
// the window, the speakers or the disk is recorded.
//
// The scenario runs on a thread of its own in lockstep with the game. The game
// runs freely up to its first poll and then waits at every poll until the
// scenario steps again: while it waits, the scenario may look at the frame and
// at the game's state and set the input, which the waiting poll then takes.
// So the first `Step()` returns frame 0 (made with no input at all), and input
// set after the Step that returned frame n is first seen by frame n + 1.
//
// CloseWindow hands the shut-down calls to the scenario as one last frame and
// waits for the scenario to return. A scenario that returns while the game is
// still running closes the window as its close button would. At exit the
// process prints "N passed, N failed" and exits with status 1 when any check
// failed. A test reads like the behaviour it checks:
//
//     SCENARIO("escape on the menu ends the run") {
//         game.StepUntil([](const script::Frame& f) { return f.Has("DrawTextEx"); });
//         game.Press(KEY_ESCAPE);
//         script::Frame shutDown = game.Step();
//         CHECK(game.Ended());
//         CHECK(!shutDown.presented && shutDown.Has("CloseWindow"));
//     }
#ifndef ENGINE_SCRIPT_H
#define ENGINE_SCRIPT_H

#include <functional>
#include <string>
#include <vector>

#include "raylib.h"

namespace script {

// One engine call as it reached the screen, the window, the speakers or the disk.
struct Call {
    std::string name;         // the raylib function, e.g. "DrawRectangle"
    std::vector<float> args;  // numeric arguments in signature order; colours and texts apart
    Color color{0, 0, 0, 0};  // the colour or tint argument, where the call has one
    std::string text;         // the text argument: drawn text, file path, a sound's file name
};

// Everything recorded between two polls of input. A game iteration that
// presents no frame (and so does not poll) adds to the frame that follows it.
struct Frame {
    int index = -1;          // 0 for the first frame that was presented
    bool presented = false;  // false for the calls after the last presented frame (shut-down)
    float frameTime = 0.0f;  // what GetFrameTime returned while this frame ran
    std::vector<Call> calls;

    bool Has(const std::string& name) const;
    int Count(const std::string& name) const;
    const Call* First(const std::string& name) const;  // null when absent
    const Call* Last(const std::string& name) const;   // null when absent
    std::vector<const Call*> All(const std::string& name) const;
    std::vector<const Call*> WithText(const std::string& name, const std::string& text) const;
};

// The scenario's handle on the running game.
class Driver {
  public:
    // Input that the next poll will see. Keys and buttons stay held until
    // released; key codes outside 0..511 and buttons outside 0..7 are ignored.
    void Hold(int key);
    void Release(int key);
    void Press(int key) { Hold(key); }  // held from the next poll; Pressed in exactly one frame
    void HoldButton(int button);
    void ReleaseButton(int button);
    void MouseTo(float x, float y);    // absolute pointer position at the next poll
    void MouseBy(float dx, float dy);  // relative motion at the next poll (cursor disabled)
    void RequestClose();               // the window's close button, seen at the next poll
    void SetFrameTime(float seconds);  // GetFrameTime from the next poll on (negative: 0)

    // Runs the game to its next poll and returns that frame. After the game has
    // closed its window, returns the shut-down calls once (`presented` false),
    // then empty frames (`index` -1).
    Frame Step();
    std::vector<Frame> Steps(int count);
    // Steps until `done` holds for a frame (returned) or `limit` frames have passed.
    Frame StepUntil(const std::function<bool(const Frame&)>& done, int limit = 100000);
    bool Ended() const;  // CloseWindow has run
};

// Registers the scenario of this test executable; scripted mode is on from the
// start of `main`. Use the SCENARIO macro.
struct Registration {
    Registration(const char* name, void (*body)(Driver&));
};

// Frame time used until a scenario sets another (1/60 s at start); also the
// value GetFrameTime returns when no window is open (unit tests of code that
// reads it).
void SetFrameTime(float seconds);

// Checks for scenarios and unit tests without a framework; failures are
// printed with file and line and make the process exit with status 1.
void Check(bool ok, const char* expression, const char* file, int line);
int Failures();

}  // namespace script

#define SCENARIO_CAT2(a, b) a##b
#define SCENARIO_CAT(a, b) SCENARIO_CAT2(a, b)
#define SCENARIO(name)                                                        \
    static void SCENARIO_CAT(scenarioBody, __LINE__)(script::Driver & game);  \
    static script::Registration SCENARIO_CAT(scenarioRegistration, __LINE__)( \
        name, &SCENARIO_CAT(scenarioBody, __LINE__));                         \
    static void SCENARIO_CAT(scenarioBody, __LINE__)([[maybe_unused]] script::Driver & game)

// Variadic so that an expression with braces or commas needs no extra parentheses.
#define CHECK(...) script::Check(static_cast<bool>(__VA_ARGS__), #__VA_ARGS__, __FILE__, __LINE__)

#endif  // ENGINE_SCRIPT_H
